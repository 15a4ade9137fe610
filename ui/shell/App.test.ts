import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory } from 'vue-router'
import App from './App.vue'
import { useDevice } from './device'
import { createAppRouter } from './router'
import { afterSplash } from './startup'
import { useFreshStores } from '../testing/freshStores'

const currentPinia = useFreshStores()

beforeEach(() => {
  vi.useFakeTimers()
})

afterEach(() => {
  vi.useRealTimers()
})

describe('start-up', () => {
  it('keeps the splash 1700 ms, loads the device identity, then runs the steps that follow it', async () => {
    const step = vi.fn()
    afterSplash(step)
    const router = createAppRouter({
      history: createMemoryHistory(),
      guardContext: () => ({ accountAvailable: true, signInRequired: false, isRouteReleased: () => true }),
    })
    await router.push('/legal')
    const app = mount(App, { global: { plugins: [currentPinia(), router] } })
    const splash = () => app.find('[role="status"]')

    expect(splash().text()).toContain('Talvino')
    expect(splash().find('img').attributes('src')).toBe('/logo-talvino.gif')
    // Two animation frames until the first paint, then the minimum time.
    await vi.advanceTimersByTimeAsync(32)
    await vi.advanceTimersByTimeAsync(1699)
    expect(useDevice().ready).toBe(true)
    expect(splash().exists()).toBe(true)
    expect(step).not.toHaveBeenCalled()

    await vi.advanceTimersByTimeAsync(1)
    await flushPromises()
    expect(splash().exists()).toBe(false)
    expect(step).toHaveBeenCalledOnce()
    app.unmount()
  })
})
