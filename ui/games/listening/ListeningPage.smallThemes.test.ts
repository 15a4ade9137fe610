// The listening game on a small corpus, for the themes the delivered corpus does not have: one
// of three words, and one whose words share their translations.
import type { VueWrapper } from '@vue/test-utils'
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { ContentEntry, Theme } from '../../content'
import { useProgress } from '../../progress/progress'
import { useSettings } from '../../shell/settings'
import { mountScreen, press } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import ListeningPage from './ListeningPage.vue'

const voice = vi.hoisted(() => ({
  supported: true,
  speaking: false,
  hasVoice: () => true,
  speak: vi.fn(async (_text: string, _lang: string, _options?: { slow?: boolean }) => {}),
  stop: vi.fn(),
}))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

const fixture = vi.hoisted(() => {
  const word = (theme: string, en: string, fr: string) => ({ id: `${theme}.${en}`, theme, en, fr, it: en, es: en, de: en, ru: en, nl: en })
  const theme = (id: string) => ({ id, name: id, icon: '•', level: 'A1', category: 'Les essentiels', description: '' })
  return {
    themes: [theme('bases'), theme('trio'), theme('autres')],
    words: [
      // Two English words for each French one.
      word('bases', 'cat', 'chat'), word('bases', 'kitty', 'chat'), word('bases', 'dog', 'chien'), word('bases', 'puppy', 'chien'),
      word('trio', 'sun', 'soleil'), word('trio', 'moon', 'lune'), word('trio', 'star', 'étoile'),
      word('autres', 'red', 'rouge'), word('autres', 'blue', 'bleu'), word('autres', 'green', 'vert'), word('autres', 'car', 'voiture'),
    ],
  }
})
vi.mock('../../content', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../content')>()),
  AVAILABLE_THEMES: fixture.themes as Theme[],
  ALL_WORDS: fixture.words as ContentEntry[],
  ALL_SENTENCES: [],
}))

let pinia: Pinia
let wrapper: VueWrapper | undefined

beforeEach(() => {
  localStorage.clear()
  pinia = createPinia()
  setActivePinia(pinia)
  useSettings().native = 'fr'
  useSettings().target = 'en'
  voice.speak.mockClear()
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  disposePinia(pinia)
  vi.restoreAllMocks()
})

async function openListening(theme: string, seed: number) {
  localStorage.setItem('talvino.theme.ecoute', theme)
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(seed))
  wrapper = (await mountScreen(ListeningPage, '/jeux/ecoute', pinia)).wrapper
  return wrapper
}

function choices(w: VueWrapper): string[] {
  return w.findAll('[data-choice]').map((choice) => choice.attributes('data-choice')!)
}

const answerId = () => fixture.words.find((word) => word.en === voice.speak.mock.lastCall![0])!.id

describe('small themes', () => {
  it.each([1, 2, 3, 4, 5, 6])('a theme of 3 words gives at most 3 items of 4 choices, drawn from the whole corpus (seed %i)', async (seed) => {
    const w = await openListening('trio', seed)
    const offered = new Set<string>()
    let items = 0
    while (!w.find('[data-test="result"]').exists()) {
      items++
      const ids = choices(w)
      expect(ids).toHaveLength(4)
      expect(ids).toContain(answerId())
      ids.forEach((id) => offered.add(id))
      await press(String(ids.indexOf(answerId()) + 1))
      await press('Enter')
    }
    expect(items).toBe(3)
    expect([...offered].some((id) => !id.startsWith('trio.'))).toBe(true)
    expect(useProgress().state.sessions[0]).toMatchObject({ score: 3, total: 3 })
  })

  it.each(['3', '4'])('a theme whose words share their meanings gives 2 choices: the digit %s does nothing', async (key) => {
    const w = await openListening('bases', 9)
    const ids = choices(w)
    expect(ids).toHaveLength(2)
    const event = await press(key)
    expect(event.defaultPrevented).toBe(false)
    expect(w.find('[data-test="reveal"]').exists()).toBe(false)
    expect(useProgress().state.sessions).toEqual([])
    expect(Object.keys(useProgress().state.words)).toEqual([])
    await press(String(ids.indexOf(answerId()) + 1))
    expect(useProgress().state.xp).toBe(10)
  })

  it('never deals two words of one meaning in a session', async () => {
    const w = await openListening('bases', 4)
    const answers: string[] = []
    while (!w.find('[data-test="result"]').exists()) {
      answers.push(answerId())
      await press('1')
      await press('Enter')
    }
    expect(answers).toHaveLength(2)
    const meanings = answers.map((id) => fixture.words.find((word) => word.id === id)!.fr)
    expect(new Set(meanings).size).toBe(2)
  })
})
