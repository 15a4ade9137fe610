import { flushPromises, type VueWrapper } from '@vue/test-utils'
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useProgress } from '../../progress/progress'
import { KEYS } from '../../shell/keys'
import { runtimeConfig } from '../../shell/runtimeConfig'
import { useSettings } from '../../shell/settings'
import { catalogEntry, deferred, FakeHost } from '../../speech/testing/fakeHost'
import { usePairCatalog } from '../pairCatalog'
import { mountScreen, mouseClick, press } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import ProductionPage from './ProductionPage.vue'

const voice = vi.hoisted(() => ({
  supported: true,
  speaking: false,
  speak: vi.fn(async (_text: string, _lang: string) => {}),
  stop: vi.fn(),
}))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

const MODEL = 'whisper/ggml-small.bin'
const target = runtimeConfig.target

let pinia: Pinia
let wrapper: VueWrapper | undefined
let host: FakeHost
/** What the next transcription returns: a text, or a thrown error string. */
let transcript: (expected: string) => string
let stopGate: Promise<void>
let devices: string[]

beforeEach(() => {
  localStorage.clear()
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(11))
  pinia = createPinia()
  setActivePinia(pinia)
  useSettings().native = 'fr'
  useSettings().target = 'en'
  voice.speak.mockClear()
  host = new FakeHost().install()
  host.installed = { [MODEL]: { version: 1, sha256: 'a'.repeat(64) } }
  host.catalog = { [MODEL]: catalogEntry(MODEL, 1, 488 * 1_048_576) }
  transcript = (expected) => expected
  stopGate = Promise.resolve()
  devices = ['Built-in']
  host.handlers.set('list_input_devices', () => devices)
  host.handlers.set('start_recording', () => null)
  host.handlers.set('cancel_recording', () => null)
  host.handlers.set('stop_recording_and_transcribe', async () => {
    const expected = shownTarget()
    await stopGate
    return transcript(expected)
  })
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  host.uninstall()
  disposePinia(pinia)
  runtimeConfig.target = target
  vi.restoreAllMocks()
})

async function openGame() {
  const mounted = await mountScreen(ProductionPage, '/jeux/production', pinia)
  wrapper = mounted.wrapper
  return mounted.wrapper
}

function shownTarget(): string {
  return wrapper?.find('[data-test="target"]').text() ?? ''
}

/** Records and stops with the keyboard, then waits for the verdict. */
async function sayWithSpace(): Promise<void> {
  await press(' ')
  await flushPromises()
  await press(' ')
  await flushPromises()
}

function shownWordId(): string {
  const text = shownTarget()
  return usePairCatalog().wordsIn('bases').find((word) => word.en === text)!.id
}

describe('a session of words', () => {
  it('records with Space, judges what was heard, scores it and moves on with Enter', async () => {
    const w = await openGame()
    expect(w.find('[data-test="model-panel"]').exists()).toBe(false)
    expect(w.get('[data-test="status"]').text()).toBe('Espace ou clic pour parler')
    expect(w.get('[data-test="native"]').text()).not.toBe('')
    const first = shownWordId()

    await press('Enter') // nothing to go on to yet
    expect(shownWordId()).toBe(first)

    const space = await press(' ')
    expect(space.defaultPrevented).toBe(true)
    await flushPromises()
    expect(host.commands('start_recording')[0]!.args).toEqual({ device: null })
    expect(w.get('[data-test="record"]').text()).toContain('Arrêter et vérifier')
    expect(w.get('[data-test="status"]').text()).toBe('🔴 Enregistrement… cliquez pour arrêter')

    await press(' ')
    await flushPromises()
    expect(host.commands('stop_recording_and_transcribe')[0]!.args).toEqual({ lang: 'en' })
    const result = w.get('[data-test="result"]')
    expect(result.attributes('data-verdict')).toBe('exact')
    expect(result.text()).toContain('Parfait\u202f!')
    expect(w.get('[data-test="heard"]').text()).toBe(`Talvino a entendu\u202f: «\u202f${shownTarget()}\u202f»`)
    expect(w.find('[data-test="expected"]').exists()).toBe(false)
    expect(w.find('[data-test="status"]').exists()).toBe(false)
    expect(w.get('[data-test="record"]').attributes('disabled')).toBeDefined()
    expect(useProgress().state.xp).toBe(10)
    expect(useProgress().state.words[`en:${first}`]).toMatchObject({ seen: 1 })

    await press(' ') // a judged item records nothing more
    await flushPromises()
    expect(host.commands('start_recording')).toHaveLength(1)

    await press('Enter')
    expect(shownWordId()).not.toBe(first)
    expect(w.find('[data-test="result"]').exists()).toBe(false)
  })

  it('finishes after ten items, with the bonus, and counts the session', async () => {
    const w = await openGame()
    for (let item = 0; item < 10; item++) {
      transcript = (expected) => (item < 2 ? 'something else entirely' : expected)
      await sayWithSpace()
      expect(w.find('[data-test="result"]').exists()).toBe(true)
      await press('Enter')
    }
    await flushPromises()
    const progress = useProgress()
    // 8 of 10 right: 80 points and the bonus.
    expect(progress.state.xp).toBe(90)
    expect(progress.state.sessions.at(-1)).toMatchObject({ game: 'production', lang: 'en', score: 8, total: 10, xp: 90 })
  })

  it('judges an empty transcript wrong and says nothing was heard', async () => {
    transcript = () => ''
    const w = await openGame()
    const first = shownWordId()
    await sayWithSpace()
    expect(w.get('[data-test="result"]').attributes('data-verdict')).toBe('wrong')
    expect(w.get('[data-test="result"]').text()).toContain('Pas tout à fait…')
    expect(w.get('[data-test="heard"]').text()).toBe('Talvino a entendu\u202f: «\u202f(rien)\u202f»')
    expect(useProgress().state.xp).toBe(0)
    expect(useProgress().state.words[`en:${first}`]).toMatchObject({ seen: 1 })
  })

  it('ignores Space while transcribing, and disables the button', async () => {
    const gate = deferred()
    stopGate = gate.promise
    const w = await openGame()
    await press(' ')
    await flushPromises()
    await press(' ')
    await flushPromises()
    expect(w.get('[data-test="status"]').text()).toBe('Vérification…')
    expect(w.get('[data-test="record"]').attributes('disabled')).toBeDefined()
    expect(w.get('[data-test="record"]').text()).toContain('⏳')
    await press(' ')
    await flushPromises()
    expect(host.commands('stop_recording_and_transcribe')).toHaveLength(1)
    expect(host.commands('start_recording')).toHaveLength(1)
    gate.resolve()
    await flushPromises()
    expect(w.get('[data-test="result"]').attributes('data-verdict')).toBe('exact')
  })

  it('records with the mouse and gives the keys back', async () => {
    const w = await openGame()
    await mouseClick(w.get('[data-test="record"]').element)
    await flushPromises()
    expect(host.commands('start_recording')).toHaveLength(1)
    await press(' ')
    await flushPromises()
    expect(w.find('[data-test="result"]').exists()).toBe(true)
  })

  it('speaks the item in the language learnt from the listen button', async () => {
    const w = await openGame()
    await mouseClick(w.get('[data-test="listen"]').element)
    expect(voice.speak).toHaveBeenLastCalledWith(shownTarget(), 'en')
  })
})

describe('sentences', () => {
  it('plays sentences once chosen, marks the expected words and leaves word memory alone', async () => {
    const w = await openGame()
    await mouseClick(w.get('[data-mode="phrases"]').element)
    await flushPromises()
    expect(localStorage.getItem(KEYS.productionMode)).toBe('phrases')
    expect(w.get('[data-mode="phrases"]').attributes('aria-pressed')).toBe('true')
    const sentence = shownTarget()
    expect(sentence.split(' ').length).toBeGreaterThan(1)
    const words = sentence.split(' ')
    // Only the first word said: far too little.
    transcript = () => words[0]!
    await sayWithSpace()
    expect(w.get('[data-test="result"]').attributes('data-verdict')).toBe('wrong')
    const marks = w.findAll('[data-test="expected"] span').map((span) => span.attributes('data-ok'))
    expect(marks[0]).toBe('true')
    expect(marks.slice(1).every((ok) => ok === 'false')).toBe(true)
    expect(marks).toHaveLength(words.length)
    expect(useProgress().state.words).toEqual({})
  })

  it('counts a close sentence as right with the same points', async () => {
    localStorage.setItem(KEYS.productionMode, 'phrases')
    const w = await openGame()
    transcript = (expected) => `${expected} really`
    await sayWithSpace()
    expect(w.get('[data-test="result"]').attributes('data-verdict')).toBe('close')
    expect(w.get('[data-test="result"]').text()).toContain('Presque\u202f!')
    expect(w.find('[data-test="expected"]').exists()).toBe(true)
    expect(useProgress().state.xp).toBe(10)
  })

  it('a mode change while recording cancels the recording and starts over in the other mode', async () => {
    const w = await openGame()
    await press(' ')
    await flushPromises()
    await mouseClick(w.get('[data-mode="phrases"]').element)
    await flushPromises()
    expect(host.commands('cancel_recording')).toHaveLength(1)
    expect(w.get('[data-test="record"]').text()).toContain('Parler')
    expect(shownTarget().split(' ').length).toBeGreaterThan(1)
  })

  it('drops a transcript that arrives after the session changed', async () => {
    const gate = deferred()
    stopGate = gate.promise
    const w = await openGame()
    await press(' ')
    await flushPromises()
    await press(' ')
    await flushPromises()
    await mouseClick(w.get('[data-mode="phrases"]').element)
    gate.resolve()
    await flushPromises()
    expect(w.find('[data-test="result"]').exists()).toBe(false)
    expect(useProgress().state.xp).toBe(0)
  })
})

describe('recognition errors and microphones', () => {
  it('shows the error, the microphone choice and a retry that records again', async () => {
    transcript = () => {
      throw 'no_speech'
    }
    const w = await openGame()
    expect(w.find('[data-test="mic-choice"]').exists()).toBe(false)
    await sayWithSpace()
    expect(w.find('[data-test="result"]').exists()).toBe(false)
    expect(w.get('[data-test="error"]').text()).toBe(
      'Un problème est survenu\u202f: aucune parole détectée\u202f: parlez un peu plus fort, ou plus longtemps',
    )
    expect(w.get('[data-test="mic-select"]').findAll('option').map((option) => option.text())).toEqual(['Micro du système (Built-in)'])
    transcript = (expected) => expected
    await mouseClick(w.get('[data-test="retry"]').element)
    await flushPromises()
    expect(w.find('[data-test="error"]').exists()).toBe(false)
    expect(host.commands('start_recording')).toHaveLength(2)
    await press(' ')
    await flushPromises()
    expect(w.get('[data-test="result"]').attributes('data-verdict')).toBe('exact')
  })

  it.each([
    ['mic_open: denied', "Le microphone est inaccessible\u202f: vérifiez que Talvino est autorisé à l'utiliser dans les réglages de confidentialité de votre système."],
    ['model_missing', "Un problème est survenu\u202f: le module de reconnaissance vocale n'est pas installé"],
    ['state_locked', 'Un problème est survenu\u202f: erreur inattendue (state_locked)'],
  ])('a start failing with %j shows %j and leaves the item unjudged', async (failure, message) => {
    host.handlers.set('start_recording', () => {
      throw failure
    })
    const w = await openGame()
    await press(' ')
    await flushPromises()
    expect(w.get('[data-test="error"]').text()).toBe(message)
    expect(w.get('[data-test="status"]').text()).toBe('Espace ou clic pour parler')
  })

  it('offers the microphones when there are several, bound to the stored choice', async () => {
    devices = ['Built-in', 'USB mic']
    const w = await openGame()
    const select = w.get('[data-test="mic-select"]')
    expect(select.findAll('option').map((option) => option.text())).toEqual(['Micro du système (Built-in)', 'USB mic'])
    await select.setValue('USB mic')
    await flushPromises()
    expect(localStorage.getItem(KEYS.mic)).toBe('USB mic')
    await press(' ')
    await flushPromises()
    expect(host.commands('start_recording')[0]!.args).toEqual({ device: 'USB mic' })
    expect(select.attributes('disabled')).toBeDefined()
  })

  it('cancels the recording when the screen closes', async () => {
    const w = await openGame()
    await press(' ')
    await flushPromises()
    w.unmount()
    wrapper = undefined
    await flushPromises()
    expect(host.commands('cancel_recording')).toHaveLength(1)
  })
})

describe('the recognition model', () => {
  it('downloads from the panel with its size and a live percentage, then shows the game', async () => {
    host.installed = {}
    const gate = deferred()
    host.gate = gate.promise
    const w = await openGame()
    expect(w.find('[data-test="card"]').exists()).toBe(false)
    const panel = w.get('[data-test="model-panel"]')
    expect(panel.text()).toContain('Module de reconnaissance vocale à installer')
    expect(w.get('[data-test="model-download"]').text()).toBe('Télécharger (488 Mo)')
    await mouseClick(w.get('[data-test="model-download"]').element)
    await flushPromises()
    expect(w.get('[data-test="model-percent"]').text()).toBe('50 %')
    expect(w.get('[data-test="model-bar"]').attributes('style')).toContain('width: 50%')
    expect(w.get('[data-test="model-downloading"]').text()).toContain('le téléchargement reprendra')
    gate.resolve()
    await flushPromises()
    expect(w.find('[data-test="model-panel"]').exists()).toBe(false)
    expect(w.find('[data-test="card"]').exists()).toBe(true)
  })

  it('shows the failure of a download and offers it again', async () => {
    host.installed = {}
    host.downloadErrors.set(MODEL, 'network: connection reset')
    const w = await openGame()
    await mouseClick(w.get('[data-test="model-download"]').element)
    await flushPromises()
    expect(w.get('[data-test="model-error"]').text()).toContain('Téléchargement impossible')
    expect(w.find('[data-test="model-download"]').exists()).toBe(true)
  })

  it('says the server is out of reach and retries the catalogue', async () => {
    host.installed = {}
    host.catalogFails = true
    const w = await openGame()
    expect(w.get('[data-test="model-offline"]').text()).toBe('Impossible de joindre le serveur de Talvino\u202f: vérifiez votre connexion internet.')
    host.catalogFails = false
    await mouseClick(w.get('[data-test="model-retry"]').element)
    await flushPromises()
    expect(w.find('[data-test="model-offline"]').exists()).toBe(false)
    expect(w.find('[data-test="model-download"]').exists()).toBe(true)
  })

  it('updates an installed model the catalogue offers newer, while the game stays', async () => {
    host.catalog = { [MODEL]: catalogEntry(MODEL, 2, 1000) }
    const w = await openGame()
    await flushPromises()
    expect(host.commands('download_resource').map((call) => call.args.key)).toEqual([MODEL])
    expect(w.find('[data-test="card"]').exists()).toBe(true)
  })
})

describe('outside the native host', () => {
  it('a desktop build in a plain browser says recording needs the installed app', async () => {
    host.uninstall()
    runtimeConfig.target = 'desktop'
    const w = await openGame()
    expect(w.get('[data-test="unsupported"]').text()).toContain("Disponible uniquement dans l'application installée (pas en développement).")
    expect(w.find('[data-test="card"]').exists()).toBe(false)
  })

  it('the web build never shows the model panel and tells where the recording goes', async () => {
    host.uninstall()
    runtimeConfig.target = 'web'
    vi.stubGlobal('MediaRecorder', class {})
    vi.stubGlobal('navigator', { ...navigator, mediaDevices: { getUserMedia: vi.fn(), enumerateDevices: async () => [] } })
    vi.stubGlobal('fetch', async () => new Response('{}', { status: 404 }))
    const w = await openGame()
    await flushPromises()
    expect(w.find('[data-test="model-panel"]').exists()).toBe(false)
    expect(w.get('[data-test="web-privacy"]').text()).toContain("Dans l'application de bureau")
  })
})
