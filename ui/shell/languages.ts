// The seven languages, in the order every language list of the interface uses.

import { isLangReleased } from './release'

export const LANG_CODES = ['fr', 'en', 'it', 'es', 'de', 'ru', 'nl'] as const

export type LangCode = (typeof LANG_CODES)[number]

export interface Language {
  code: LangCode
  /** The language's name in itself. */
  native: string
  /** Its French name. */
  name: string
  /** The locale given to speech synthesis and recognition. */
  speech: string
}

export const LANGUAGES: Readonly<Record<LangCode, Language>> = {
  fr: { code: 'fr', native: 'Français', name: 'Français', speech: 'fr-FR' },
  en: { code: 'en', native: 'English', name: 'Anglais', speech: 'en-GB' },
  it: { code: 'it', native: 'Italiano', name: 'Italien', speech: 'it-IT' },
  es: { code: 'es', native: 'Español', name: 'Espagnol', speech: 'es-ES' },
  de: { code: 'de', native: 'Deutsch', name: 'Allemand', speech: 'de-DE' },
  ru: { code: 'ru', native: 'Русский', name: 'Russe', speech: 'ru-RU' },
  nl: { code: 'nl', native: 'Nederlands', name: 'Néerlandais', speech: 'nl-BE' },
}

export function isLangCode(code: unknown): code is LangCode {
  return typeof code === 'string' && (LANG_CODES as readonly string[]).includes(code)
}

/** The codes offered by the running release, in table order. */
export const RELEASED_LANGS: readonly LangCode[] = LANG_CODES.filter((code) => isLangReleased(code))

/** The first code of the list, in table order, that differs from the given one. */
export function firstOtherLang(code: string, released: readonly LangCode[] = RELEASED_LANGS): LangCode {
  return released.find((other) => other !== code) ?? 'fr'
}

/** First start: the system's preferred language when it is offered, else English. */
export function defaultNativeLang(systemLanguage: string | undefined, released: readonly LangCode[] = RELEASED_LANGS): LangCode {
  const code = (systemLanguage ?? '').slice(0, 2).toLowerCase()
  return released.find((candidate) => candidate === code) ?? 'en'
}
