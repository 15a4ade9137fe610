import { mount } from '@vue/test-utils'
import { describe, expect, it } from 'vitest'
import { effectScope, nextTick } from 'vue'
import { currentLocale, dateLocale, followDocumentLanguage, langMid, langName, t, translate } from './locale'
import AppTopBar from './components/AppTopBar.vue'
import { useSettings } from './settings'
import { useFreshStores } from '../testing/freshStores'

const currentPinia = useFreshStores()

describe('interface language', () => {
  it('follows native while uiLang is "auto", and switches at once', () => {
    const settings = useSettings()
    settings.native = 'de'
    expect([currentLocale(), t('common.back'), dateLocale()]).toEqual(['de', 'Zurück', 'de-DE'])
    settings.native = 'it'
    expect([currentLocale(), t('common.back'), dateLocale()]).toEqual(['it', 'Indietro', 'it-IT'])
  })

  it('ignores native once uiLang names a language', () => {
    const settings = useSettings()
    settings.uiLang = 'en'
    settings.native = 'ru'
    expect(t('common.days', { n: 2 })).toBe('2 days')
    settings.native = 'nl'
    expect([t('common.back'), langName('nl'), langMid('fr')]).toEqual(['Back', 'Dutch', 'French'])
    settings.uiLang = 'auto'
    expect([t('common.back'), langName('nl'), langMid('fr')]).toEqual(['Terug', 'Nederlands', 'Frans'])
  })

  it('renders plurals with the rule of the interface language', () => {
    const settings = useSettings()
    settings.uiLang = 'fr'
    expect(t('common.words', { n: 0 })).toBe('0 mot')
    settings.uiLang = 'en'
    expect(t('common.words', { n: 0 })).toBe('0 words')
    settings.uiLang = 'ru'
    expect(t('common.days', { n: 22 })).toBe('22 дня')
  })

  it('translates into an explicit language whatever the settings', () => {
    useSettings().uiLang = 'de'
    expect(translate('es', 'common.perfect')).toBe('¡Perfecto!')
    expect(translate('nl', 'no.such.key')).toBe('no.such.key')
  })

  it.each([
    ['fr', 'fr-FR'],
    ['en', 'en-GB'],
    ['nl', 'nl-BE'],
    ['ru', 'ru-RU'],
  ] as const)('formats dates for %s with %s', (lang, locale) => {
    useSettings().uiLang = lang
    expect(dateLocale()).toBe(locale)
  })

  it('keeps the document language attribute on the interface language', async () => {
    const settings = useSettings()
    settings.native = 'es'
    const scope = effectScope()
    scope.run(() => followDocumentLanguage())
    expect(document.documentElement.lang).toBe('es')
    settings.uiLang = 'ru'
    await nextTick()
    expect(document.documentElement.lang).toBe('ru')
    scope.stop()
  })
})

describe('a screen', () => {
  it('shows catalogue texts and re-renders when the language changes', async () => {
    const settings = useSettings()
    settings.native = 'fr'
    settings.target = 'en'
    const bar = mount(AppTopBar, { global: { plugins: [currentPinia()] } })
    expect(bar.text()).toContain('Anglais')
    expect(bar.text()).toContain('Je parle')

    await bar.find('button[title="Ma langue"]').trigger('click')
    const german = bar.findAll('[role="option"]').find((option) => option.text().includes('Allemand'))
    await german!.trigger('click')
    expect(settings.native).toBe('de')
    expect(bar.text()).toContain('Englisch')
    expect(bar.text()).toContain('Ich spreche')
    expect(bar.find('[role="listbox"]').exists()).toBe(false)
    bar.unmount()
  })
})
