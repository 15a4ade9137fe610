import type { VueWrapper } from '@vue/test-utils'
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useLists } from '../../account/lists'
import { useProgress } from '../../progress/progress'
import { useSettings } from '../../shell/settings'
import { usePairCatalog } from '../pairCatalog'
import { keyPress, mountScreen, mouseClick, press } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import ListeningPage from './ListeningPage.vue'

const voice = vi.hoisted(() => ({
  supported: true,
  speaking: false,
  hasVoice: vi.fn((_lang: string) => true),
  speak: vi.fn(async (_text: string, _lang: string, _options?: { slow?: boolean }) => {}),
  stop: vi.fn(),
}))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

let pinia: Pinia
let wrapper: VueWrapper | undefined

beforeEach(() => {
  vi.useFakeTimers()
  localStorage.clear()
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(7))
  pinia = createPinia()
  setActivePinia(pinia)
  useSettings().native = 'fr'
  useSettings().target = 'en'
  voice.speak.mockClear()
  voice.hasVoice.mockImplementation(() => true)
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  disposePinia(pinia)
  vi.useRealTimers()
  vi.restoreAllMocks()
})

async function openListening() {
  const mounted = await mountScreen(ListeningPage, '/jeux/ecoute', pinia)
  wrapper = mounted.wrapper
  return mounted
}

/** The word last heard, found in the theme by its English text. */
function heardId(): string {
  const [text] = voice.speak.mock.lastCall!
  const entry = usePairCatalog().wordsIn('bases').find((word) => word.en === text)
  return entry!.id
}

function choiceIds(w: VueWrapper): string[] {
  return w.findAll('[data-choice]').map((choice) => choice.attributes('data-choice')!)
}

/** The digit key of the right choice, or of a wrong one. */
function digitFor(w: VueWrapper, right: boolean): string {
  const ids = choiceIds(w)
  const answer = ids.indexOf(heardId())
  return String((right ? answer : (answer + 1) % ids.length) + 1)
}

describe('a session played with the keyboard', () => {
  it('hears each word once on arrival, whatever the automatic speech setting; 9 of 10 right', async () => {
    useSettings().autoSpeak = false
    const { wrapper: w } = await openListening()
    expect(w.get('[data-test="question"]').text()).toBe('Que signifie ce mot en français\u202f?')
    const heard: string[] = []
    for (let item = 0; item < 10; item++) {
      expect(voice.speak).toHaveBeenCalledTimes(item + 1)
      expect(voice.speak.mock.lastCall!.slice(1)).toEqual(['en', { slow: false }])
      heard.push(heardId())
      expect(choiceIds(w)).toHaveLength(4)
      expect(w.find('[data-test="reveal"]').exists()).toBe(false)
      await press(digitFor(w, item !== 3))
      expect(w.get('[data-test="reveal"]').text()).toContain(' = ')
      expect(w.get(`[data-choice="${heardId()}"]`).attributes('data-state')).toBe('right')
      await press('Enter')
    }
    expect(new Set(heard).size).toBe(10)
    expect(w.get('[data-test="result"]').text()).toContain('9 / 10')
    const progress = useProgress()
    expect(progress.state.sessions[0]).toMatchObject({ game: 'ecoute', lang: 'en', score: 9, total: 10, xp: 100 })
    expect(Object.keys(progress.state.words).sort()).toEqual(heard.map((id) => `en:${id}`).sort())
  })

  it('replays with Space, also after choosing, without moving on; Enter moves on only after a choice', async () => {
    const { wrapper: w } = await openListening()
    const first = heardId()
    await press('Enter')
    expect(heardId()).toBe(first)
    expect(w.find('[data-test="reveal"]').exists()).toBe(false)
    const space = await press(' ')
    expect(space.defaultPrevented).toBe(true)
    expect(voice.speak).toHaveBeenCalledTimes(2)
    await press(digitFor(w, true))
    await press(' ')
    expect(voice.speak).toHaveBeenCalledTimes(3)
    expect(heardId()).toBe(first)
    expect(w.find('[data-test="reveal"]').exists()).toBe(true)
    await press('Enter')
    expect(w.find('[data-test="reveal"]').exists()).toBe(false)
    expect(heardId()).not.toBe(first)
  })

  it('counts one answer when a click is followed by a key', async () => {
    const { wrapper: w } = await openListening()
    const wrong = digitFor(w, false)
    await mouseClick(w.get(`[data-choice="${heardId()}"]`).element)
    await press(wrong)
    expect(w.get(`[data-choice="${heardId()}"]`).attributes('data-state')).toBe('right')
    expect(w.findAll('[data-state="wrong"]')).toHaveLength(0)
    expect(useProgress().state.xp).toBe(10)
    expect(useProgress().state.words[`en:${heardId()}`]!.seen).toBe(1)
  })

  it('marks a wrong choice wrong, the answer right and fades the others', async () => {
    const { wrapper: w } = await openListening()
    const wrong = Number(digitFor(w, false)) - 1
    await keyPress(w.findAll('[data-choice]')[wrong]!.element)
    const states = w.findAll('[data-choice]').map((choice) => choice.attributes('data-state'))
    expect(states.filter((state) => state === 'wrong')).toHaveLength(1)
    expect(states[wrong]).toBe('wrong')
    expect(states.filter((state) => state === 'right')).toHaveLength(1)
    expect(states.filter((state) => state === 'faded')).toHaveLength(2)
    expect(w.findAll('[data-choice]').every((choice) => choice.attributes('disabled') !== undefined)).toBe(true)
    expect(useProgress().state.words[`en:${heardId()}`]).toMatchObject({ seen: 1 })
    expect(useProgress().state.xp).toBe(0)
  })

  it('plays slowly from the tortoise, and again from the speaker', async () => {
    const { wrapper: w } = await openListening()
    await mouseClick(w.get('[data-test="listen-slow"]').element)
    expect(voice.speak.mock.lastCall!.slice(1)).toEqual(['en', { slow: true }])
    await mouseClick(w.get('[data-test="listen"]').element)
    expect(voice.speak.mock.lastCall!.slice(1)).toEqual(['en', { slow: false }])
    // The click gave the keys back: Space replays rather than pressing the speaker again.
    await press(' ')
    expect(voice.speak).toHaveBeenCalledTimes(4)
  })
})

describe('voices and themes', () => {
  it('warns when no voice speaks the language learnt, links to the settings, and still plays', async () => {
    voice.hasVoice.mockImplementation((lang) => lang !== 'en')
    const { wrapper: w, router } = await openListening()
    const warning = w.get('[data-test="no-voice"]')
    expect(warning.text()).toContain("Aucune voix anglais n'est installée sur cet ordinateur\u202f:")
    expect(voice.speak).toHaveBeenCalledTimes(1)
    await press(digitFor(w, true))
    expect(useProgress().state.xp).toBe(10)
    expect(warning.get('a').text()).toBe('Voir comment en installer une')
    expect(warning.get('a').attributes('href')).toBe(router.resolve('/reglages').href)
  })

  it('shows no warning while a voice exists', async () => {
    const { wrapper: w } = await openListening()
    expect(w.find('[data-test="no-voice"]').exists()).toBe(false)
  })

  it('never offers a learner list, and reads a stored list as the default theme', async () => {
    const lists = useLists()
    const list = lists.create('Cuisine', 'fr', 'en')!
    lists.addMany(list, 'words', [{ a: 'poêle', b: 'frying pan' }, { a: 'four', b: 'oven' }])
    localStorage.setItem('talvino.theme.ecoute', `mes:${list.id}`)
    const { wrapper: w } = await openListening()
    expect(w.get('[data-test="picker-toggle"]').text()).toContain('Les bases')
    expect(usePairCatalog().wordsIn('bases').some((word) => word.en === voice.speak.mock.lastCall![0])).toBe(true)
    await w.get('[data-test="picker-toggle"]').trigger('click')
    expect(w.find(`[data-theme="mes:${list.id}"]`).exists()).toBe(false)
  })

  it('starts again in the new language when the language learnt changes', async () => {
    const { wrapper: w } = await openListening()
    await press(digitFor(w, true))
    await press('Enter')
    useSettings().target = 'de'
    await w.vm.$nextTick()
    expect(voice.speak.mock.lastCall!.slice(1)).toEqual(['de', { slow: false }])
    expect(w.get('[role="progressbar"]').attributes('aria-valuenow')).toBe('0')
  })
})
