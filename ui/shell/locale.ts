// The interface language and the message functions every screen uses. The language follows
// the settings at once: `uiLang` when chosen, else the learner's own language.

import { computed, watchEffect, type ComputedRef } from 'vue'
import { lookup } from './i18n/catalogue'
import { renderMessage, type MessageParams } from './i18n/render'
import type { LangCode } from './languages'
import { useSettings } from './settings'

export type { MessageParams } from './i18n/render'
export { hasMessage } from './i18n/catalogue'

const DATE_LOCALES: Readonly<Record<LangCode, string>> = {
  fr: 'fr-FR',
  en: 'en-GB',
  it: 'it-IT',
  es: 'es-ES',
  de: 'de-DE',
  ru: 'ru-RU',
  nl: 'nl-BE',
}

/** The current interface language; reactive, so templates using `t` follow every change. */
export function currentLocale(): LangCode {
  const settings = useSettings()
  return settings.uiLang === 'auto' ? settings.native : settings.uiLang
}

/** The interface language as a computed value, for code that watches it. */
export function useLocale(): ComputedRef<LangCode> {
  return computed(currentLocale)
}

/** The message for a key in the interface language, placeholders filled. */
export function t(key: string, params?: MessageParams): string {
  return translate(currentLocale(), key, params)
}

/** The message for a key in a given language, placeholders filled. */
export function translate(lang: LangCode, key: string, params?: MessageParams): string {
  return renderMessage(lookup(lang, key), lang, params)
}

/** A language's name as a title ("Français"). */
export function langName(code: string): string {
  return t(`lang.${code}`)
}

/** A language's name inside a sentence ("français"). */
export function langMid(code: string): string {
  return t(`langMid.${code}`)
}

/** The locale for dates, times, numbers and sizes shown in the interface language. */
export function dateLocale(): string {
  return DATE_LOCALES[currentLocale()]
}

/** The date locale of a given language, for text shown in a language chosen by the address. */
export function dateLocaleOf(lang: LangCode): string {
  return DATE_LOCALES[lang]
}

/** Keeps the document's language attribute on the interface language; stops with the app. */
export function followDocumentLanguage(doc: Document = document): void {
  watchEffect(() => {
    doc.documentElement.lang = currentLocale()
  })
}
