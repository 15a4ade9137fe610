import { afterEach, describe, expect, it, vi } from 'vitest'
import { defaultNativeLang, firstOtherLang, RELEASED_LANGS, type LangCode } from './languages'
import { useSettings } from './settings'
import { normaliseChoices, type LanguageChoices } from './settingsRules'
import { useFreshStores } from '../testing/freshStores'

useFreshStores()

afterEach(() => {
  vi.restoreAllMocks()
})

const valid: LanguageChoices = { native: 'de', uiLang: 'auto', target: 'en', voiceGender: 'm' }

describe('normalisation at load', () => {
  it.each([
    [{}, valid],
    [{ native: 'pt' }, { ...valid, native: 'fr' }],
    [{ uiLang: 'pt' }, { ...valid, uiLang: 'auto' }],
    [{ uiLang: 'it' }, { ...valid, uiLang: 'it' }],
    [{ target: 'zz' }, { ...valid, target: 'en' }],
    [{ voiceGender: 'x' }, { ...valid, voiceGender: 'f' }],
    // Step 5 sees the result of the earlier steps.
    [{ native: 'en', target: 'en' }, { ...valid, native: 'en', target: 'fr' }],
    [{ native: 'pt', target: 'fr' }, { ...valid, native: 'fr', target: 'en' }],
    [{ native: 'en', target: 'pt' }, { ...valid, native: 'en', target: 'fr' }],
    [{ native: 'fr', target: 'fr' }, { ...valid, native: 'fr', target: 'en' }],
  ])('repairs %o', (stored, expected) => {
    expect(normaliseChoices({ ...valid, ...stored })).toEqual(expected)
  })

  it('uses only the released languages', () => {
    const released: LangCode[] = ['fr', 'en', 'it']
    expect(normaliseChoices({ native: 'de', uiLang: 'ru', target: 'it', voiceGender: 'f' }, released)).toEqual({
      native: 'fr',
      uiLang: 'auto',
      target: 'it',
      voiceGender: 'f',
    })
  })
})

describe('first start', () => {
  it.each([
    ['de-DE', 'de'],
    ['RU', 'ru'],
    ['nl-BE', 'nl'],
    ['pt-BR', 'en'],
    ['', 'en'],
    [undefined, 'en'],
  ])('system language %s gives native %s', (system, native) => {
    expect(defaultNativeLang(system)).toBe(native)
  })

  it('resolves an English-speaking system to English, then French as target', () => {
    vi.spyOn(navigator, 'language', 'get').mockReturnValue('pt-PT')
    const settings = useSettings()
    expect([settings.native, settings.target]).toEqual(['en', 'fr'])
    expect(localStorage.getItem('talvino.native')).toBe('en')
    expect(localStorage.getItem('talvino.target')).toBe('fr')
  })

  it('writes every default so the detected language stays', () => {
    vi.spyOn(navigator, 'language', 'get').mockReturnValue('it-IT')
    useSettings()
    expect(Object.fromEntries(Object.entries(localStorage))).toEqual({
      'talvino.native': 'it',
      'talvino.uilang': 'auto',
      'talvino.target': 'en',
      'talvino.sound': 'true',
      'talvino.rate': '0.9',
      'talvino.goal': '50',
      'talvino.autospeak': 'true',
      'talvino.voice': 'f',
    })
  })

  it('repairs stored values and writes the repair back', () => {
    localStorage.setItem('talvino.native', 'pt')
    localStorage.setItem('talvino.uilang', 'pt')
    localStorage.setItem('talvino.target', 'fr')
    localStorage.setItem('talvino.voice', 'x')
    const settings = useSettings()
    expect([settings.native, settings.uiLang, settings.target, settings.voiceGender]).toEqual(['fr', 'auto', 'en', 'f'])
    expect(localStorage.getItem('talvino.native')).toBe('fr')
    expect(localStorage.getItem('talvino.target')).toBe('en')
  })
})

describe('the two languages stay apart', () => {
  function startWith(native: LangCode, target: LangCode) {
    localStorage.setItem('talvino.native', native)
    localStorage.setItem('talvino.target', target)
    return useSettings()
  }

  it('gives the target the first other language when native takes its value', () => {
    const settings = startWith('de', 'en')
    settings.native = 'en'
    expect([settings.native, settings.target]).toEqual(['en', 'fr'])
    expect(localStorage.getItem('talvino.target')).toBe('fr')
  })

  it('gives native the first other language when the target takes its value', () => {
    const settings = startWith('fr', 'en')
    settings.target = 'fr'
    expect([settings.native, settings.target]).toEqual(['en', 'fr'])
  })

  it.each(RELEASED_LANGS.flatMap((native) => RELEASED_LANGS.filter((t) => t !== native).map((target) => [native, target])))(
    'never leaves them equal from %s → %s',
    (native, target) => {
      const settings = startWith(native, target)
      settings.native = target
      expect(settings.native).toBe(target)
      expect(settings.target).toBe(firstOtherLang(target))
      expect(settings.native).not.toBe(settings.target)
    },
  )

  it('swaps in one step, leaving both languages otherwise unchanged', () => {
    const settings = startWith('de', 'ru')
    settings.swap()
    expect([settings.native, settings.target]).toEqual(['ru', 'de'])
    expect(localStorage.getItem('talvino.native')).toBe('ru')
    expect(localStorage.getItem('talvino.target')).toBe('de')
  })

  it('keeps a synchronised pair that arrives one key at a time', () => {
    const settings = startWith('fr', 'en')
    // The synchronisation writes both keys, then announces them in its own order.
    localStorage.setItem('talvino.native', 'en')
    localStorage.setItem('talvino.target', 'de')
    for (const key of ['talvino.native', 'talvino.target']) {
      window.dispatchEvent(new StorageEvent('storage', { key, storageArea: localStorage }))
    }
    expect([settings.native, settings.target]).toEqual(['en', 'de'])
    expect(localStorage.getItem('talvino.target')).toBe('de')
  })
})

describe('values arriving later from another writer', () => {
  function arrive(values: Record<string, string>): void {
    for (const [key, text] of Object.entries(values)) localStorage.setItem(key, text)
    for (const key of Object.keys(values)) window.dispatchEvent(new StorageEvent('storage', { key, storageArea: localStorage }))
  }

  it.each<{ arriving: Record<string, string>; expected: Record<string, unknown> }>([
    { arriving: { 'talvino.native': 'pt' }, expected: { native: 'fr', target: 'en' } },
    // "pt" becomes "fr"; the target "fr" announced next is the language just chosen, so native gives way.
    { arriving: { 'talvino.native': 'pt', 'talvino.target': 'fr' }, expected: { native: 'en', target: 'fr' } },
    { arriving: { 'talvino.target': 'xx' }, expected: { native: 'de', target: 'en' } },
    { arriving: { 'talvino.native': 'en', 'talvino.target': 'zz' }, expected: { native: 'en', target: 'fr' } },
    { arriving: { 'talvino.uilang': 'pt' }, expected: { uiLang: 'auto' } },
    { arriving: { 'talvino.voice': 'x' }, expected: { voiceGender: 'f' } },
    { arriving: { 'talvino.rate': '3' }, expected: { speechRate: 1.2 } },
    { arriving: { 'talvino.rate': '0.93' }, expected: { speechRate: 0.95 } },
    { arriving: { 'talvino.rate': '-1' }, expected: { speechRate: 0.5 } },
    { arriving: { 'talvino.goal': '60' }, expected: { dailyGoal: 50 } },
    { arriving: { 'talvino.goal': '100000' }, expected: { dailyGoal: 2500 } },
    { arriving: { 'talvino.goal': '0' }, expected: { dailyGoal: 20 } },
    // Sound values arrive as they are.
    { arriving: { 'talvino.rate': '1.15', 'talvino.goal': '750', 'talvino.uilang': 'ru' }, expected: { speechRate: 1.15, dailyGoal: 750, uiLang: 'ru' } },
  ])('repairs $arriving as at start', ({ arriving, expected }) => {
    localStorage.setItem('talvino.native', 'de')
    localStorage.setItem('talvino.target', 'en')
    const settings = useSettings()
    arrive(arriving)
    expect(settings).toMatchObject(expected)
    expect(settings.native).not.toBe(settings.target)
    // The repair is what the store holds, for the next start and the next synchronisation.
    expect(localStorage.getItem('talvino.native')).toBe(settings.native)
    expect(localStorage.getItem('talvino.target')).toBe(settings.target)
    expect(localStorage.getItem('talvino.rate')).toBe(String(settings.speechRate))
    expect(localStorage.getItem('talvino.goal')).toBe(String(settings.dailyGoal))
  })

  it('repairs a rate and a goal stored by an older release at start', () => {
    localStorage.setItem('talvino.rate', '1.7')
    localStorage.setItem('talvino.goal', '130')
    const settings = useSettings()
    expect([settings.speechRate, settings.dailyGoal]).toEqual([1.2, 100])
    expect([localStorage.getItem('talvino.rate'), localStorage.getItem('talvino.goal')]).toEqual(['1.2', '100'])
  })
})
