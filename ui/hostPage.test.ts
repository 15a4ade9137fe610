import { describe, expect, it } from 'vitest'
import type { HtmlTagDescriptor } from 'vite'
import { hostPage, runtimeConfigFor } from './hostPage'
import { readReleaseMarker } from './shell/release'
import { readRuntimeConfig } from './shell/runtimeConfig'

// Builds the head the plugin injects and parses it the way the browser will.
function pageFrom(plugin: ReturnType<typeof hostPage>): Document {
  const transform = plugin.transformIndexHtml as () => HtmlTagDescriptor[]
  const head = transform()
    .map(({ tag, attrs, children }) => {
      const attributes = Object.entries(attrs ?? {})
        .map(([name, value]) => ` ${name}="${String(value)}"`)
        .join('')
      return `<${tag}${attributes}>${typeof children === 'string' ? children : ''}${tag === 'meta' ? '' : `</${tag}>`}`
    })
    .join('')
  return new DOMParser().parseFromString(`<!doctype html><html><head>${head}</head><body></body></html>`, 'text/html')
}

describe('host page', () => {
  it.each([
    ['production', {}, 'desktop', 'http://127.0.0.1:8787', 'http://127.0.0.1:8787'],
    ['development', {}, 'desktop', 'http://127.0.0.1:8787', 'http://127.0.0.1:8787'],
    ['production', { TALVINO_WEB_URL: 'https://web.example', TALVINO_SERVICES_URL: 'https://s.example' }, 'desktop', 'https://web.example', 'https://s.example'],
    // The web site always talks to its own origin for the account; services too unless named.
    ['web', {}, 'web', '', ''],
    ['web', { TALVINO_WEB_URL: 'https://web.example', TALVINO_SERVICES_URL: 'https://s.example' }, 'web', '', 'https://s.example'],
  ])('builds mode %s (%o) as the %s target', (mode, env, target, webUrl, servicesBaseUrl) => {
    expect(runtimeConfigFor(mode, env, '2.3.4')).toEqual({ target, webUrl, servicesBaseUrl, appVersion: '2.3.4' })
  })

  it('reads an empty web address as the page\'s own origin, and a desktop page\'s as the default', () => {
    const element = document.createElement('script')
    element.type = 'application/json'
    element.id = 'talvino-config'
    document.head.append(element)
    try {
      element.textContent = JSON.stringify(runtimeConfigFor('web', { TALVINO_WEB_URL: 'https://elsewhere.example' }, '2.3.4'))
      expect(readRuntimeConfig(document)).toEqual({
        target: 'web', webUrl: location.origin, servicesBaseUrl: location.origin, appVersion: '2.3.4',
      })
      element.textContent = JSON.stringify({ target: 'desktop', webUrl: '', servicesBaseUrl: '', appVersion: '2.3.4' })
      expect(readRuntimeConfig(document)).toMatchObject({ webUrl: 'http://127.0.0.1:8787', servicesBaseUrl: 'http://127.0.0.1:8787' })
    } finally {
      element.remove()
    }
  })

  it('embeds a configuration the interface reads back unchanged', () => {
    const config = runtimeConfigFor('production', { TALVINO_WEB_URL: 'https://talvino.example/</script><b>', TALVINO_SERVICES_URL: 'https://services.example' }, '2.3.4')
    const page = pageFrom(hostPage({ config }))
    expect(readRuntimeConfig(page)).toEqual(config)
    expect(page.querySelector('b')).toBeNull()
    expect(readReleaseMarker(page)).toBe('2.3.4')
  })

  it('adds a release marker only when one is asked for', () => {
    const config = runtimeConfigFor('web', {}, '2.3.4')
    expect(readReleaseMarker(pageFrom(hostPage({ config, release: '1.4.0' })))).toBe('1.4.0')
    expect(() => hostPage({ config, release: '1.4' })).toThrow(/three dot-separated numbers/)
  })

  it('falls back to the development configuration on a page without one', () => {
    expect(readRuntimeConfig(document.implementation.createHTMLDocument('')).target).toBe('desktop')
  })
})
