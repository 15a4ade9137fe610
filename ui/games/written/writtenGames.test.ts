import type { VueWrapper } from '@vue/test-utils'
import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useLists } from '../../account/lists'
import { wordKey } from '../answers'
import { useProgress } from '../../progress/progress'
import { useSettings } from '../../shell/settings'
import { useFreshStores } from '../../testing/freshStores'
import DictationPage from '../dictation/DictationPage.vue'
import SpellingPage from '../spelling/SpellingPage.vue'
import { mountScreen, press } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import TranslationPage from '../translation/TranslationPage.vue'
import { usePairCatalog } from '../pairCatalog'

const voice = vi.hoisted(() => ({
  speak: vi.fn(async (_text: string, _lang: string, _options?: { slow?: boolean }) => {}),
  stop: vi.fn(),
  supported: true,
  speaking: false,
  hasVoice: (_lang: string) => true,
}))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

const pinia = useFreshStores()
let wrapper: VueWrapper | undefined

beforeEach(() => {
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(9))
  useSettings().native = 'en'
  useSettings().target = 'fr'
  voice.speak.mockClear()
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.restoreAllMocks()
})

async function open(page: object, path: string) {
  wrapper = (await mountScreen(page, path, pinia())).wrapper
  return wrapper
}

async function typeAnswer(w: VueWrapper, text: string) {
  await w.get('[data-test="answer"]').setValue(text)
}

/** The entry shown, found from its text in the learner's language. */
function shownEntry(w: VueWrapper, kind: 'words' | 'sentences', theme: string) {
  const source = w.get('[data-test="source"]').text()
  const catalog = usePairCatalog()
  const entries = kind === 'words' ? catalog.wordsIn(theme) : catalog.sentencesIn(theme)
  return entries.find((entry) => entry.en === source)!
}

describe('sentence translation', () => {
  function tileWith(w: VueWrapper, word: string) {
    return w.findAll('[data-tile]').find((tile) => tile.text() === word && tile.attributes('disabled') === undefined)!
  }

  it('judges tiles placed in order "exact" without their punctuation, and a distractor left in "wrong"', async () => {
    const w = await open(TranslationPage, '/jeux/traduction')
    const words = (entry: { fr: string }) => entry.fr.replace(/[.!?,]/g, ' ').replace(/’/g, "'").split(/\s+/).filter(Boolean)
    const first = shownEntry(w, 'sentences', 'bases')
    for (const word of words(first)) await tileWith(w, word).trigger('click')
    await press('Enter')
    expect(w.get('[data-test="verdict-title"]').text()).toBe('Perfect!')
    expect(voice.speak).toHaveBeenLastCalledWith(first.fr, 'fr')
    await press('Enter')

    const second = shownEntry(w, 'sentences', 'bases')
    for (const word of words(second)) await tileWith(w, word).trigger('click')
    const distractor = w.findAll('[data-tile]').find((tile) => tile.attributes('disabled') === undefined)!
    await distractor.trigger('click')
    await press('Enter')
    expect(w.get('[data-test="verdict"]').attributes('data-right')).toBe('false')
    expect(w.get('[data-test="answer-zone"]').classes()).toContain('shake')
    expect(useProgress().state.xp).toBe(10)
  })

  it('keeps the sentence and the counts when the mode changes, clearing the tiles placed', async () => {
    const w = await open(TranslationPage, '/jeux/traduction')
    await w.findAll('[data-tile]')[0]!.trigger('click')
    const source = w.get('[data-test="source"]').text()
    await w.get('[data-test="mode-type"]').trigger('click')
    expect(w.get('[data-test="source"]').text()).toBe(source)
    expect(w.find('[data-test="answer-zone"]').exists()).toBe(false)
    expect((w.get('[data-test="answer"]').element as HTMLInputElement).value).toBe('')
    expect(localStorage.getItem('talvino.translate.mode')).toBe('type')
    expect(w.find('[role="progressbar"]').attributes('aria-valuenow')).toBe('0')
  })

  it('has no distractor in a list of one sentence, and speaks nothing for a list', async () => {
    const lists = useLists()
    const list = lists.create('Phrases', 'en', 'fr')!
    lists.addEntry(list, 'sentences', 'Good evening, everyone!', 'Bonsoir à tous !')
    localStorage.setItem('talvino.theme.traduction', `mes:${list.id}`)
    const w = await open(TranslationPage, '/jeux/traduction')
    expect(w.findAll('[data-tile]').map((tile) => tile.text()).sort()).toEqual(['Bonsoir', 'tous', 'à'])
    for (const word of ['Bonsoir', 'à', 'tous']) await tileWith(w, word).trigger('click')
    await press('Enter')
    expect(w.get('[data-test="verdict-title"]').text()).toBe('Perfect!')
    expect(voice.speak).not.toHaveBeenCalled()
  })
})

describe('spelling', () => {
  it('takes a word without its article as exact and a missing accent as right', async () => {
    const w = await open(SpellingPage, '/jeux/orthographe')
    const entry = shownEntry(w, 'words', 'bases')
    await typeAnswer(w, wordKey(entry.fr))
    await press('Enter')
    expect(['No mistakes!', 'Correct — mind the accents!']).toContain(w.get('[data-test="verdict-title"]').text())
    expect(w.get('[data-test="verdict"]').attributes('data-right')).toBe('true')
    expect(useProgress().state.xp).toBe(10)
  })

  it('brings a word given up on back after at least three others, and not a third time', async () => {
    const w = await open(SpellingPage, '/jeux/orthographe')
    const first = w.get('[data-test="source"]').text()
    await w.get('[data-test="reveal"]').trigger('click')
    expect(w.get('[data-test="verdict-title"]').text()).toBe('Here is the answer:')
    expect(w.find('[data-test="comes-back"]').exists()).toBe(true)
    const shown: string[] = []
    while (!w.find('[data-test="result"]').exists()) {
      await press('Enter')
      if (w.find('[data-test="result"]').exists()) break
      const source = w.get('[data-test="source"]').text()
      shown.push(source)
      if (source === first) {
        await typeAnswer(w, 'zzz')
        await press('Enter')
        expect(w.get('[data-test="verdict-title"]').text()).toBe('There are mistakes:')
        expect(w.get('[data-test="your-answer"]').text()).toBe('zzz')
        expect(w.find('[data-test="comes-back"]').exists()).toBe(true)
      } else await w.get('[data-test="reveal"]').trigger('click')
    }
    expect(shown.indexOf(first)).toBeGreaterThanOrEqual(3)
    expect(shown.filter((source) => source === first)).toHaveLength(1)
    // Ten words, and each of the nine others missed once came back once too.
    expect(shown).toHaveLength(19)
  })

  it('plays as many words as a small list holds', async () => {
    const lists = useLists()
    const list = lists.create('Petite', 'en', 'fr')!
    for (const [en, fr] of [['bread', 'le pain'], ['cheese', 'le fromage'], ['wine', 'le vin']]) lists.addEntry(list, 'words', en!, fr!)
    localStorage.setItem('talvino.theme.orthographe', `mes:${list.id}`)
    const w = await open(SpellingPage, '/jeux/orthographe')
    expect(w.find('[data-test="listen"]').exists()).toBe(false)
    for (let i = 0; i < 3; i++) {
      const fr = { bread: 'pain', cheese: 'fromage', wine: 'vin' }[w.get('[data-test="source"]').text()]!
      await typeAnswer(w, fr)
      await press('Enter')
      await press('Enter')
    }
    expect(w.get('[data-test="result"]').text()).toContain('3 / 3')
  })

  it('shows the hint mask until the verdict', async () => {
    const w = await open(SpellingPage, '/jeux/orthographe')
    await w.get('[data-test="hint-toggle"]').trigger('click')
    const hint = w.get('[data-test="hint"]').text()
    expect(hint).toMatch(/^\S/)
    expect(hint).toContain('_')
    await w.get('[data-test="reveal"]').trigger('click')
    expect(w.find('[data-test="hint"]').exists()).toBe(false)
  })
})

describe('dictation', () => {
  it('speaks every new sentence even with automatic speech off', async () => {
    useSettings().autoSpeak = false
    const w = await open(DictationPage, '/jeux/dictee')
    expect(voice.speak).toHaveBeenCalledTimes(1)
    await typeAnswer(w, 'quelque chose')
    await press('Enter')
    await press('Enter')
    expect(voice.speak).toHaveBeenCalledTimes(2)
  })

  it('marks the learner\'s words on a wrong answer, and none for a missing accent', async () => {
    const w = await open(DictationPage, '/jeux/dictee')
    const expected = () => w.get('[data-test="expected"]')
    await typeAnswer(w, 'xyz et cetera')
    await press('Enter')
    const marks = w.findAll('[data-test="your-answer"] [data-ok]')
    expect(marks.map((mark) => mark.text())).toEqual(['xyz', 'et', 'cetera'])
    expect(marks[0]!.element.tagName).toBe('S')
    expect(expected().text()).not.toBe('')
    await press('Enter')
    await flushPromises()
    // The sentence now shown is the one just spoken.
    const next = voice.speak.mock.calls.at(-1)![0]
    await typeAnswer(w, next.normalize('NFD').replace(/[\u0300-\u036f]/g, ''))
    await press('Enter')
    const title = w.get('[data-test="verdict-title"]').text()
    expect(['No mistakes!', 'Correct — mind the accents!']).toContain(title)
    expect(w.find('[data-test="your-answer"]').exists()).toBe(false)
  })
})
