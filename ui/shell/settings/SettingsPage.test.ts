import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createRouter } from 'vue-router'
import { useProgress } from '../../progress/progress'
import { catalogEntry, deferred, FakeHost } from '../../speech/testing/fakeHost'
import { useSettings } from '../settings'
import { useFreshStores } from '../../testing/freshStores'
import SettingsPage from './SettingsPage.vue'

const voice = vi.hoisted(() => ({
  speak: vi.fn(async (_text: string, _lang: string) => {}),
  stop: vi.fn(),
  systemVoices: {} as Record<string, string>,
  voiceFor: (lang: string) => (voice.systemVoices[lang] ? ({ name: voice.systemVoices[lang] } as SpeechSynthesisVoice) : undefined),
  hasVoice: (lang: string) => voice.systemVoices[lang] !== undefined,
}))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))

const pinia = useFreshStores()
let wrapper: VueWrapper | undefined
let host: FakeHost | undefined

beforeEach(() => {
  voice.systemVoices = {}
  voice.speak.mockClear()
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  host?.uninstall()
  host = undefined
  vi.useRealTimers()
})

async function openSettings() {
  const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/:any(.*)*', component: { template: '<p/>' } }] })
  await router.push('/reglages')
  wrapper = mount(SettingsPage, { global: { plugins: [pinia(), router] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

describe('languages and sound', () => {
  it('moves the learnt language away when it becomes the spoken one', async () => {
    useSettings().native = 'fr'
    useSettings().target = 'de'
    const w = await openSettings()
    const [speakPicker] = w.findAll('[aria-haspopup="listbox"]')
    await speakPicker!.trigger('click')
    await w.get('[role="option"][id$="-de"]').trigger('click')
    expect(useSettings().native).toBe('de')
    expect(useSettings().target).toBe('fr')
  })

  it('follows the spoken language once the interface language is "auto"', async () => {
    useSettings().native = 'fr'
    useSettings().uiLang = 'it'
    const w = await openSettings()
    expect(w.get('h1').text()).toBe('Impostazioni')
    await w.get('[data-test="ui-lang"]').setValue('auto')
    useSettings().native = 'es'
    await flushPromises()
    expect(w.get('h1').text()).toBe('Ajustes')
    expect(w.get('[data-test="ui-lang"] option[value="ru"]').text()).toBe('Русский')
  })

  it('shows the speech rate with two decimals and offers the eleven daily goals', async () => {
    useSettings().speechRate = 0.9
    const w = await openSettings()
    expect(w.get('[data-test="rate-value"]').text()).toBe('0.90×')
    await w.get('[data-test="rate"]').setValue('1.15')
    expect(useSettings().speechRate).toBe(1.15)
    expect(w.findAll('[data-test="daily-goal"] option').map((o) => o.text())).toEqual(
      ['20', '50', '100', '200', '300', '500', '750', '1000', '1500', '2000', '2500'].map((goal) => `${goal} XP`),
    )
  })
})

describe('the reset button', () => {
  it.each([
    ['two clicks within four seconds erase the progress', 3000, 0],
    ['a second click after five seconds only asks again', 5000, 120],
  ])('%s', async (_case, wait, xpLeft) => {
    vi.useFakeTimers()
    useProgress().addXp(120)
    const w = await openSettings()
    const reset = () => w.get('[data-test="reset"]')
    await reset().trigger('click')
    expect(reset().text()).toBe('Click again to confirm')
    vi.advanceTimersByTime(wait)
    await flushPromises()
    await reset().trigger('click')
    expect(useProgress().state.xp).toBe(xpLeft)
  })
})

describe("what's new", () => {
  it.each([
    ['de', '•Geändert'],
    ['fr', '🔧Modifié'],
  ] as const)('in %s the notes are headed "%s"', async (lang, heading) => {
    useSettings().uiLang = lang
    const w = await openSettings()
    expect(w.get('#nouveautes [data-test="notes-heading"]').text()).toBe(heading)
    expect(w.get('#nouveautes').text()).toContain('2.3.4')
  })
})

describe('the voices card', () => {
  function row(w: VueWrapper, code: string) {
    return w.get(`[data-voice="${code}"]`)
  }

  it('tells each language where its voice stands and offers the right button', async () => {
    host = new FakeHost().install()
    host.catalog = {
      'voices/fr.json': catalogEntry('voices/fr.json', 1, 1024),
      'voices/fr.bin': catalogEntry('voices/fr.bin', 1, 3 * 1_048_576),
      'voices/en.json': catalogEntry('voices/en.json', 1, 1024),
      'voices/en.bin': catalogEntry('voices/en.bin', 1, 1024),
      'voices/it.json': catalogEntry('voices/it.json', 1, 1024),
      'voices/it.bin': catalogEntry('voices/it.bin', 1, 1024),
    }
    host.installed = { 'voices/en.json': { version: 1, sha256: 'x' }, 'voices/en.bin': { version: 1, sha256: 'y' } }
    host.downloadErrors.set('voices/it.bin', 'network: unreachable')
    voice.systemVoices = { de: 'Anna' }
    const release = deferred()
    host.gate = release.promise
    const w = await openSettings()

    expect(row(w, 'en').get('[data-test="voice-status"]').text()).toBe('Olivia (recorded voice)')
    expect(row(w, 'de').get('[data-test="voice-status"]').text()).toContain('Anna')
    expect(row(w, 'ru').get('[data-test="voice-status"]').text()).toBe('Voice not downloaded yet')
    expect(row(w, 'ru').get('[data-test="voice-test"]').attributes('class')).toContain('pointer-events-none')
    expect(row(w, 'fr').get('[data-test="voice-download"]').text()).toBe('Download (3 MB)')

    await row(w, 'fr').get('[data-test="voice-download"]').trigger('click')
    await flushPromises()
    expect(row(w, 'fr').get('[data-test="voice-status"]').text()).toMatch(/^Downloading… \d+ %$/)
    release.resolve()
    await flushPromises()
    expect(row(w, 'fr').get('[data-test="voice-status"]').text()).toBe('Camille (recorded voice)')
    await row(w, 'fr').get('[data-test="voice-test"]').trigger('click')
    expect(voice.speak).toHaveBeenCalledWith('Bonjour, je suis Talvino !', 'fr')

    await row(w, 'it').get('[data-test="voice-download"]').trigger('click')
    await flushPromises()
    expect(row(w, 'it').get('[data-test="voice-status"]').text()).toContain('Download failed')
  })
})
