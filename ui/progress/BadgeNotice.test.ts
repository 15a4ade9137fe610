import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import { play } from '../shell/sounds'
import { useFreshStores } from '../testing/freshStores'
import BadgeNotice from './BadgeNotice.vue'
import { useProgress } from './progress'
import { emptyProgress } from './record'
import { dayKeyBefore } from './days'

vi.mock('../shell/sounds', () => ({ play: vi.fn() }))

const NOW = new Date(2026, 11, 9, 15).getTime()
const pinia = useFreshStores()
let wrapper: VueWrapper | undefined
let router: Router

beforeEach(() => {
  vi.useFakeTimers({ now: NOW })
  vi.mocked(play).mockClear()
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.useRealTimers()
})

async function mountAt(path: string) {
  router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/:any(.*)*', component: { template: '<p/>' } }] })
  await router.push(path)
  wrapper = mount(BadgeNotice, { global: { plugins: [pinia(), router] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

const shown = () => wrapper!.find('[data-test="badge-notice"]')

describe('the badge notice', () => {
  it('announces "first" on a game screen with the win sound, for six seconds', async () => {
    await mountAt('/jeux/cartes')
    useProgress().finishSession({ game: 'cartes', lang: 'en', score: 3, total: 5, xp: 30 })
    await flushPromises()
    expect(shown().attributes('data-badge')).toBe('first')
    expect(shown().text()).toContain('First step')
    expect(play).toHaveBeenCalledWith('win')
    vi.advanceTimersByTime(5999)
    await flushPromises()
    expect(shown().exists()).toBe(true)
    vi.advanceTimersByTime(1)
    await flushPromises()
    expect(shown().exists()).toBe(false)
  })

  it('shows "streak3" then "xp1000" when one answer crosses both, and a click moves on', async () => {
    localStorage.setItem('talvino.progress', JSON.stringify({ ...emptyProgress(), xp: 990, streak: 2, bestStreak: 2, lastDay: dayKeyBefore(NOW, 1) }))
    await mountAt('/verbes')
    useProgress().addXp(10)
    await flushPromises()
    expect(shown().attributes('data-badge')).toBe('streak3')
    await shown().trigger('click')
    await flushPromises()
    expect(shown().attributes('data-badge')).toBe('xp1000')
    expect(play).toHaveBeenCalledTimes(2)
  })

  it('absorbs badges earned away from the games, and never announces those earned before', async () => {
    localStorage.setItem('talvino.progress', JSON.stringify({ ...emptyProgress(), xp: 950 }))
    await mountAt('/')
    useProgress().finishSession({ game: 'cartes', lang: 'en', score: 3, total: 5, xp: 30 })
    await flushPromises()
    expect(shown().exists()).toBe(false)
    await router.push('/jeux/liens')
    useProgress().finishSession({ game: 'liens', lang: 'en', score: 5, total: 5, xp: 60 })
    await flushPromises()
    // "first" came on the home screen; only the perfect game and the 1000 XP are new here.
    expect(shown().attributes('data-badge')).toBe('perfect')
  })

  it('empties the queue and opens the progression screen from its link', async () => {
    localStorage.setItem('talvino.progress', JSON.stringify({ ...emptyProgress(), xp: 990, streak: 2, bestStreak: 2, lastDay: dayKeyBefore(NOW, 1) }))
    await mountAt('/jeux/dictee')
    useProgress().addXp(10)
    await flushPromises()
    await wrapper!.get('[data-test="badge-see-all"]').trigger('click')
    await flushPromises()
    expect(router.currentRoute.value.path).toBe('/progression')
    expect(shown().exists()).toBe(false)
  })
})
