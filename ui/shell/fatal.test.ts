import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h } from 'vue'
import { createMemoryHistory } from 'vue-router'

// Each case starts the interface afresh, since a fatal error is for the rest of the run.
async function start(path: string, extraRoutes: { path: string; component: () => unknown }[] = []) {
  const { createInterfaceApp } = await import('./interfaceApp')
  const { app, router } = createInterfaceApp({
    history: createMemoryHistory(),
    guardContext: () => ({ accountAvailable: true, signInRequired: false, isRouteReleased: () => true }),
  })
  for (const route of extraRoutes) router.addRoute(route as never)
  const root = document.createElement('div')
  await router.push(path).catch(() => {})
  app.mount(root)
  await vi.advanceTimersByTimeAsync(3000)
  await flushPromises()
  return { text: () => root.textContent ?? '', router, unmount: () => app.unmount() }
}

function showsErrorScreen(text: string): boolean {
  return text.includes('Internal server error') && text.includes('This page is temporarily unavailable.') && text.includes('Refresh this page')
}

let error: ReturnType<typeof vi.spyOn>

beforeEach(() => {
  vi.resetModules()
  vi.useFakeTimers()
  localStorage.clear()
  error = vi.spyOn(console, 'error').mockImplementation(() => {})
  vi.spyOn(console, 'warn').mockImplementation(() => {})
})

afterEach(() => {
  vi.doUnmock('../content/themeTexts')
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('a failure after start-up', () => {
  it('shows the error screen when the content a screen loads has an inconsistent row', async () => {
    vi.doMock('../content/themeTexts', () => ({ THEME_TEXTS: { bases: '# Les bases (A1)\n[words]\nhello | bonjour\n' }, themeTextsByPath: () => ({}) }))
    // The home screen reads only the theme summaries, made and checked when the interface is built.
    const screen = await start('/')
    expect(showsErrorScreen(screen.text())).toBe(false)
    await screen.router.push('/progression').catch(() => {})
    await vi.advanceTimersByTimeAsync(3000)
    await flushPromises()
    expect(showsErrorScreen(screen.text())).toBe(true)
    expect(String(error.mock.calls.flat())).toContain('Thème « bases », ligne 3')
    screen.unmount()
  })

  it('shows the error screen when the code of a screen cannot be loaded', async () => {
    const missing = () => Promise.reject(new TypeError('Failed to fetch dynamically imported module: /assets/Screen-1a2b.js'))
    const screen = await start('/', [{ path: '/ecran', component: missing }])
    expect(screen.text()).toContain('🧭')
    await screen.router.push('/ecran').catch(() => {})
    await flushPromises()
    expect(showsErrorScreen(screen.text())).toBe(true)
    screen.unmount()
  })

  it('shows the error screen when a screen fails while it is set up', async () => {
    const Failing = defineComponent({
      setup() {
        throw new Error('broken screen')
      },
      render: () => h('p', 'never'),
    })
    const screen = await start('/', [{ path: '/ecran', component: () => Promise.resolve(Failing) }])
    await screen.router.push('/ecran')
    await flushPromises()
    expect(showsErrorScreen(screen.text())).toBe(true)
    expect(screen.text()).not.toContain('never')
    screen.unmount()
  })

  it('leaves the interface alone while nothing fails', async () => {
    const screen = await start('/')
    expect(showsErrorScreen(screen.text())).toBe(false)
    expect(screen.text()).toContain('🧭')
    screen.unmount()
  })
})
