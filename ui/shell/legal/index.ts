// The legal documents in every language, and how the legal screen picks one from its address.

import { isLangCode, type LangCode } from '../languages'
import de from './de'
import en from './en'
import es from './es'
import fr from './fr'
import it from './it'
import nl from './nl'
import ru from './ru'
import { DOC_IDS, type DocId, type LegalDocSet } from './types'

export { DOC_IDS, type DocId } from './types'

export const LEGAL_DOCS: Readonly<Record<LangCode, LegalDocSet>> = { fr, en, it, es, de, ru, nl }

/** The date of the documents, which is also the terms version accepted at registration. */
export const LEGAL_UPDATED = '2026-10-22'
export const TERMS_VERSION = LEGAL_UPDATED

function firstValue(value: unknown): unknown {
  return Array.isArray(value) ? value[0] : value
}

/** The document named by the "doc" query value, else the publisher information. */
export function docFromQuery(value: unknown): DocId {
  const doc = firstValue(value)
  return DOC_IDS.find((id) => id === doc) ?? 'mentions'
}

/** The language named by the "lang" query value, else the interface language. */
export function langFromQuery(value: unknown, interfaceLang: LangCode): LangCode {
  const lang = firstValue(value)
  return isLangCode(lang) ? lang : interfaceLang
}

/** The anchor id of a section. */
export function sectionAnchor(doc: DocId, sectionId: string): string {
  return `${doc}-${sectionId}`
}
