// The message catalogue: per language, the content part (theme names) then the interface part.

import contentDe from '../../content/i18n/de'
import contentEn from '../../content/i18n/en'
import contentEs from '../../content/i18n/es'
import contentFr from '../../content/i18n/fr'
import contentIt from '../../content/i18n/it'
import contentNl from '../../content/i18n/nl'
import contentRu from '../../content/i18n/ru'
import type { LangCode } from '../languages'
import de from './de'
import en from './en'
import es from './es'
import fr from './fr'
import it from './it'
import nl from './nl'
import ru from './ru'

export type Dictionary = Readonly<Record<string, string>>

export const CATALOGUE: Readonly<Record<LangCode, Dictionary>> = {
  fr: { ...contentFr, ...fr },
  en: { ...contentEn, ...en },
  it: { ...contentIt, ...it },
  es: { ...contentEs, ...es },
  de: { ...contentDe, ...de },
  ru: { ...contentRu, ...ru },
  nl: { ...contentNl, ...nl },
}

/** The parts themselves, for checking that they never share a key. */
export const CONTENT_PARTS: Readonly<Record<LangCode, Dictionary>> = {
  fr: contentFr,
  en: contentEn,
  it: contentIt,
  es: contentEs,
  de: contentDe,
  ru: contentRu,
  nl: contentNl,
}

export const REFERENCE_LANG: LangCode = 'fr'

/** Whether a message exists; always asked of the reference dictionary. */
export function hasMessage(key: string): boolean {
  return Object.hasOwn(CATALOGUE[REFERENCE_LANG], key)
}

/** The raw text for a key: the language's entry, else the French one, else the key itself. */
export function lookup(lang: LangCode, key: string, catalogue: Readonly<Record<LangCode, Dictionary>> = CATALOGUE): string {
  const own = catalogue[lang]
  if (Object.hasOwn(own, key)) return own[key] as string
  const reference = catalogue[REFERENCE_LANG]
  if (Object.hasOwn(reference, key)) return reference[key] as string
  return key
}
