import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createRouter } from 'vue-router'
import { ALL_WORDS } from '../content'
import { useSettings } from '../shell/settings'
import { useFreshStores } from '../testing/freshStores'
import { barPercents } from './charts'
import { dayKeyBefore } from './days'
import ProgressionPage from './ProgressionPage.vue'
import { emptyProgress, type ProgressRecord } from './record'

const NOW = new Date(2026, 11, 9, 15).getTime()
const pinia = useFreshStores()
let wrapper: VueWrapper | undefined

beforeEach(() => vi.useFakeTimers({ now: NOW }))
afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.useRealTimers()
})

async function openWith(record: Partial<ProgressRecord>) {
  localStorage.setItem('talvino.progress', JSON.stringify({ ...emptyProgress(), ...record }))
  useSettings().native = 'fr'
  useSettings().target = 'en'
  const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/:any(.*)*', component: ProgressionPage }] })
  await router.push('/progression')
  wrapper = mount(ProgressionPage, { global: { plugins: [pinia(), router] } })
  await flushPromises()
  return wrapper
}

describe('the week chart', () => {
  it.each([
    [[0, 0, 0, 0, 0, 0, 0], [4, 4, 4, 4, 4, 4, 4]],
    [[0, 25, 50, 0, 0, 0, 10], [4, 50, 100, 4, 4, 4, 20]],
    [[200, 100, 1, 0, 0, 0, 0], [100, 50, 4, 4, 4, 4, 4]],
  ])('draws %j XP as bars of %j percent', (xp, percents) => {
    expect(barPercents(xp.map((value, i) => ({ day: `d${i}`, xp: value })))).toEqual(percents)
  })
})

describe('the progression screen', () => {
  it('shows 0 / 5 and faint minimum bars without XP this week, and no weak words or games', async () => {
    const w = await openWith({ xp: 350, xpByDay: { [dayKeyBefore(NOW, 10)]: 150, [dayKeyBefore(NOW, 12)]: 200 } })
    expect(w.get('[data-test="week-goal"]').text()).toContain('0 / 5')
    expect(w.findAll('[data-test="week-chart"] [data-day]').map((bar) => Number(bar.attributes('data-height')))).toEqual(Array(7).fill(6))
    expect(w.get('[data-test="tile-level"]').text()).toContain('4')
    expect(w.find('[data-test="weak-words"]').exists()).toBe(false)
    expect(w.get('[data-test="badges"]').findAll('[data-earned="true"]').map((badge) => badge.attributes('data-badge'))).toEqual(['bestday200'])
  })

  it('lists only corpus words among the weakest, with their rate', async () => {
    const corpusWord = ALL_WORDS.find((entry) => entry.theme === 'couleurs')!
    const w = await openWith({
      words: {
        [`en:${corpusWord.id}`]: { box: 0, due: 0, seen: 2, correct: 1 },
        'en:list-word': { box: 0, due: 0, seen: 4, correct: 0 },
        [`de:${corpusWord.id}`]: { box: 0, due: 0, seen: 4, correct: 0 },
      },
    })
    const rows = w.findAll('[data-test="weak-words"] [data-word]')
    expect(rows.map((row) => row.attributes('data-word'))).toEqual([corpusWord.id])
    expect(rows[0]!.text()).toContain(corpusWord.en)
    expect(rows[0]!.text()).toContain('50')
  })

  it('reaches the weekly goal at five days, earns badges, and lists the last eight games newest first', async () => {
    const xpByDay = Object.fromEntries([0, 1, 2, 3, 4].map((daysAgo) => [dayKeyBefore(NOW, daysAgo), 40]))
    const sessions = Array.from({ length: 10 }, (_, i) => ({ game: i === 0 ? 'inconnu' : 'dictee', lang: 'en', score: 4, total: 5, xp: 40, at: NOW - i * 3_600_000 }))
    const w = await openWith({ xp: 200, xpByDay, sessions, streak: 5, bestStreak: 5, lastDay: dayKeyBefore(NOW, 0) })
    expect(w.get('[data-test="week-goal"]').text()).toContain('5 / 5')
    expect(w.get('[data-test="week-goal"] [role="progressbar"]').attributes('aria-valuenow')).toBe('5')
    const earned = w.findAll('[data-earned="true"]').map((badge) => badge.attributes('data-badge'))
    // Nine dictations are one short of "dictee10"; the oldest game ended at 06:00.
    expect(earned).toEqual(['first', 'streak3', 'sessions10', 'earlybird'])
    const games = w.findAll('[data-test="last-games"] li')
    expect(games).toHaveLength(8)
    expect(games[0]!.text()).toContain('inconnu')
    expect(games[1]!.text()).toContain('Dictée')
  })
})
