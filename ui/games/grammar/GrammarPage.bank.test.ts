// The game on the delivered bank: rounds shorter than ten, the gloss and the rule in the
// interface language.
import type { VueWrapper } from '@vue/test-utils'
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { grammarItemsFor } from '../../content/grammar'
import { useProgress } from '../../progress/progress'
import { useSettings } from '../../shell/settings'
import { mountScreen, press } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import GrammarPage from './GrammarPage.vue'

vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => ({ stop: vi.fn() }) }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

let pinia: Pinia
let wrapper: VueWrapper | undefined

beforeEach(() => {
  localStorage.clear()
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(5))
  pinia = createPinia()
  setActivePinia(pinia)
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  disposePinia(pinia)
  vi.restoreAllMocks()
})

async function open(native: 'fr' | 'en' | 'de', target: 'it' | 'ru' | 'es', topic: string): Promise<VueWrapper> {
  useSettings().native = native
  useSettings().target = target
  localStorage.setItem('talvino.theme.grammaire', topic)
  wrapper = (await mountScreen(GrammarPage, '/jeux/grammaire', pinia)).wrapper
  return wrapper
}

/** Answers the shown item right, by the digit of its answer. */
async function answerRight(w: VueWrapper, lang: 'it' | 'ru' | 'es', topic: string): Promise<void> {
  const prompt = w.get('[data-test="prompt"]').text()
  const item = grammarItemsFor(topic, lang).find((candidate) => candidate.prompt === prompt)!
  const position = w.findAll('[data-choice]').findIndex((choice) => choice.attributes('data-choice') === item.answer)
  await press(String(position + 1))
}

describe('the delivered bank in the game', () => {
  it('plays all 6 Russian word-order items, then shows the result card', async () => {
    const w = await open('fr', 'ru', 'ordre')
    for (let round = 0; round < 6; round++) {
      await answerRight(w, 'ru', 'ordre')
      expect(w.get('[data-test="explanation"]').attributes('lang')).toBe('fr')
      await press('Enter')
    }
    expect(w.get('[data-test="result"]').text()).toContain('6 / 6')
    expect(useProgress().state.sessions[0]).toMatchObject({ game: 'grammaire', lang: 'ru', score: 6, total: 6 })
  })

  it('shows the Italian "___ gatto" with the gloss "(cat)" and the English rule when the interface is English', async () => {
    const w = await open('en', 'it', 'articles')
    for (let round = 0; round < 10 && w.get('[data-test="prompt"]').text() !== '___ gatto'; round++) {
      await answerRight(w, 'it', 'articles')
      await press('Enter')
    }
    expect(w.get('[data-test="prompt"]').text()).toBe('___ gatto')
    expect(w.get('[data-test="gloss"]').text()).toBe('(cat)')
    await answerRight(w, 'it', 'articles')
    expect(w.get('[data-test="explanation"]').text()).toBe('"gatto": masculine noun.')
  })

  it('gives a Spanish article two choices, and shows its rule in German for a German learner', async () => {
    const w = await open('de', 'es', 'articles')
    expect(w.findAll('[data-choice]')).toHaveLength(2)
    expect((await press('3')).defaultPrevented).toBe(false)
    await answerRight(w, 'es', 'articles')
    const explanation = w.get('[data-test="explanation"]')
    expect(explanation.attributes('lang')).toBe('de')
    expect(explanation.text()).not.toMatch(/nom (masculin|féminin)/)
  })
})
