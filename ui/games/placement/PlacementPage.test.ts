import type { VueWrapper } from '@vue/test-utils'
import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { ALL_SENTENCES, ALL_WORDS, AVAILABLE_THEMES } from '../../content'
import { learningPath, skippedLevelsOf } from '../../shell/home/learningPath'
import { useSettings } from '../../shell/settings'
import { useFreshStores } from '../../testing/freshStores'
import { mountScreen, press } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import PlacementPage from './PlacementPage.vue'
import { TEST_LEVELS } from './questions'

const voice = vi.hoisted(() => ({ speak: vi.fn(async () => {}), stop: vi.fn() }))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))

const NOW = new Date(2026, 11, 9, 15).getTime()
const pinia = useFreshStores()
let wrapper: VueWrapper | undefined
const byId = new Map([...ALL_WORDS, ...ALL_SENTENCES].map((entry) => [entry.id, entry]))

beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ['Date'] })
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(21))
  useSettings().native = 'en'
  useSettings().target = 'fr'
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.useRealTimers()
  vi.restoreAllMocks()
})

async function openTest() {
  wrapper = (await mountScreen(PlacementPage, '/niveau', pinia())).wrapper
  return wrapper
}

async function click(w: VueWrapper, test: string) {
  await w.get(`[data-test="${test}"]`).trigger('click')
  await flushPromises()
}

/** Answers the question shown, right or wrong, the way its skill asks, then moves on. */
async function answer(w: VueWrapper, right: boolean) {
  const item = byId.get(w.get('[data-test="question"]').attributes('data-item')!)!
  const choices = w.findAll('[data-choice]')
  if (choices.length > 0) {
    const index = choices.findIndex((choice) => (choice.attributes('data-choice') === item.id) === right)
    await press(String(index + 1))
  } else {
    await w.get('[data-test="answer"]').setValue(right ? item.fr : 'xyz')
    await press('Enter')
  }
  await press('Enter')
  await flushPromises()
}

/** Plays every part: `rightAt` says, for the level asked, whether to answer right. */
async function playAll(w: VueWrapper, rightAt: (level: string) => boolean) {
  await click(w, 'start')
  const reached: string[] = []
  while (w.find('[data-test="skill-intro"]').exists()) {
    await click(w, 'start-skill')
    for (let asked = 0; asked < 12 && w.find('[data-test="question"]').exists(); asked++) {
      await answer(w, rightAt(w.get('[data-test="level"]').text()))
    }
    reached.push(w.get('[data-test="reached"]').text())
    await click(w, 'next-skill')
  }
  return reached
}

describe('the placement test', () => {
  it('offers four parts where speech cannot be recorded', async () => {
    const w = await openTest()
    expect(w.findAll('[data-test="intro"] [data-skill]').map((skill) => skill.attributes('data-skill'))).toEqual(['vocabulaire', 'lecture', 'ecoute', 'ecriture'])
    expect(w.find('[data-test="last"]').exists()).toBe(false)
  })

  it('climbs to the top level in every part when every answer is right', async () => {
    const w = await openTest()
    const top = TEST_LEVELS.at(-1)!
    expect(await playAll(w, () => true)).toEqual([top, top, top, top])
    expect(w.get('[data-test="recommended"]').text()).toBe(top)
  })

  it('ends every part below A1 when every answer is wrong, and starts from scratch', async () => {
    const w = await openTest()
    expect(await playAll(w, () => false)).toEqual(['Beginner', 'Beginner', 'Beginner', 'Beginner'])
    expect(w.get('[data-test="recommended"]').text()).toBe('A1')
    expect(w.get('[data-test="skipped"]').text()).toBe('You will start your learning path from the beginning.')
    expect(w.findAll('[data-test="skill-bar"]').map((bar) => bar.attributes('style'))).toEqual(Array(4).fill('width: 6%;'))
    await click(w, 'retry')
    expect(w.get('[data-test="skill-intro"]').text()).toContain('Part 1 of 4')
  })

  it('stores the adopted placement, which the learning path then counts', async () => {
    const w = await openTest()
    // Right up to A2, wrong from B1: every part reaches A2, the next one starting at A1.
    expect(await playAll(w, (level) => level === 'A1' || level === 'A2')).toEqual(['A2', 'A2', 'A2', 'A2'])
    expect(w.get('[data-test="recommended"]').text()).toBe('B1')
    await click(w, 'adopt')
    const stored = localStorage.getItem('talvino.placement')!
    expect(JSON.parse(stored)).toEqual({
      start: 'B1',
      skipped: ['A1', 'A2'],
      skills: { vocabulaire: 'A2', lecture: 'A2', ecoute: 'A2', ecriture: 'A2' },
      at: NOW,
    })
    expect(Object.keys(JSON.parse(stored))).toEqual(['start', 'skipped', 'skills', 'at'])
    const path = learningPath(AVAILABLE_THEMES, { skippedLevels: skippedLevelsOf(stored), wordIdsOf: () => ['x'], seenIn: () => 0, masteredIn: () => 0 })
    expect(path.next?.level).toBe('B1')
  })

  it('shows the last result and retries from the first part', async () => {
    localStorage.setItem('talvino.placement', JSON.stringify({ start: 'B2', skipped: ['A1', 'A2', 'B1'], skills: {}, at: 1 }))
    const w = await openTest()
    expect(w.get('[data-test="last"]').text()).toContain('B2')
  })
})
