import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory } from 'vue-router'
import App from './App.vue'
import { KEYS } from './keys'
import { createAppRouter } from './router'
import { runtimeConfig } from './runtimeConfig'
import { useFreshStores } from '../testing/freshStores'

// Keys whose default is "absent": most of them are synchronised or compared with a server, so a
// text written before the learner produced a value would later pass for a real one.
const ABSENT_BY_DEFAULT = [
  KEYS.accountToken,
  KEYS.accountUser,
  KEYS.syncBase,
  KEYS.review,
  KEYS.usage,
  KEYS.placement,
  KEYS.webResources,
  KEYS.webVersion,
]

const currentPinia = useFreshStores()
const target = runtimeConfig.target

beforeEach(() => {
  vi.useFakeTimers()
  vi.stubGlobal('fetch', () => Promise.resolve(new Response('{}', { status: 404 })))
})

afterEach(() => {
  vi.useRealTimers()
  vi.unstubAllGlobals()
  runtimeConfig.target = target
})

describe('keys whose default is absent', () => {
  it.each(['desktop', 'web'] as const)('stay absent after a first visit of the home screen in the %s build', async (build) => {
    runtimeConfig.target = build
    const router = createAppRouter({
      history: createMemoryHistory(),
      guardContext: () => ({ accountAvailable: true, signInRequired: false, isRouteReleased: () => true }),
    })
    await router.push('/')
    const app = mount(App, { global: { plugins: [currentPinia(), router] } })
    await vi.advanceTimersByTimeAsync(5000)
    await flushPromises()
    // The home screen is really there, with its learning path.
    expect(app.text()).toContain('🧭')
    expect(localStorage.getItem(KEYS.native)).not.toBeNull()
    for (const key of ABSENT_BY_DEFAULT) expect(localStorage.getItem(key), key).toBeNull()
    app.unmount()
  })
})
