import { mount } from '@vue/test-utils'
import { readFileSync } from 'node:fs'
import { join } from 'node:path'
import { describe, expect, it } from 'vitest'
import { useFreshStores } from '../../testing/freshStores'
import SplashScreen from './SplashScreen.vue'

const currentPinia = useFreshStores()

/** Each element of a splash, in document order, as what the eye and assistive tools get from it. */
function outline(root: Element): string[] {
  return [root, ...root.querySelectorAll('*')].map((element) => {
    const attributes = [...element.attributes]
      .filter((attribute) => attribute.name !== 'class')
      .map((attribute) => `${attribute.name}=${attribute.value.replace(/\s+/g, ' ').replace(/;\s*$/, '').trim()}`)
      .sort()
    const classes = [...element.classList].sort()
    return `${element.tagName.toLowerCase()} [${attributes.join(' ')}] {${classes.join(' ')}}`
  })
}

describe('the splash painted before the interface loads', () => {
  const page = new DOMParser().parseFromString(readFileSync(join(__dirname, '../../index.html'), 'utf8'), 'text/html')
  const painted = page.querySelector('#app > [data-test="splash"]')!

  it('is the one the interface mounts over it, element for element', () => {
    const mounted = mount(SplashScreen, { global: { plugins: [currentPinia()] } })
    expect(outline(painted)).toEqual(outline(mounted.element))
    expect(painted.querySelector('h1')?.textContent).toBe(mounted.find('h1').text())
    mounted.unmount()
  })

  it('keeps the place of the tagline, which only the interface knows the language of', () => {
    const mounted = mount(SplashScreen, { global: { plugins: [currentPinia()] } })
    expect(painted.querySelector('p')?.textContent?.trim()).toBe('')
    expect(mounted.find('p').text()).not.toBe('')
    mounted.unmount()
  })
})
