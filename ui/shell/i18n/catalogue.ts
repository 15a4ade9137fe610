// The message catalogue: per language, the content part (theme names) then the interface part.

import contentDe from '../../content/i18n/de'
import contentEn from '../../content/i18n/en'
import contentEs from '../../content/i18n/es'
import contentFr from '../../content/i18n/fr'
import contentIt from '../../content/i18n/it'
import contentNl from '../../content/i18n/nl'
import contentRu from '../../content/i18n/ru'
import { LANG_CODES, type LangCode } from '../languages'
import de from './de'
import en from './en'
import es from './es'
import { FEATURE_TEXTS } from './features'
import fr from './fr'
import it from './it'
import nl from './nl'
import ru from './ru'

export type Dictionary = Readonly<Record<string, string>>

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

const INTERFACE_PARTS: Readonly<Record<LangCode, Dictionary>> = { fr, en, it, es, de, ru, nl }

function merged(lang: LangCode): Dictionary {
  return Object.assign({}, CONTENT_PARTS[lang], INTERFACE_PARTS[lang], ...FEATURE_TEXTS.map((texts) => texts[lang]))
}

export const CATALOGUE: Readonly<Record<LangCode, Dictionary>> = Object.fromEntries(
  LANG_CODES.map((lang) => [lang, merged(lang)]),
) as Record<LangCode, Dictionary>

/** Every part of the French catalogue, for checking that no two parts define the same key. */
export const FRENCH_PARTS: readonly Dictionary[] = [CONTENT_PARTS.fr, INTERFACE_PARTS.fr, ...FEATURE_TEXTS.map((texts) => texts.fr)]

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
