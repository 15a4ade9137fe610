// Shapes of the grammar bank's content as the language modules write it and as the game reads it.

import type { LangCode } from '../../shell/languages'
import type { GrammarTopicId } from './topics'

/** The six translations of a French text, in the order en, it, es, de, ru, nl. */
export type Translations = readonly [en: string, it: string, es: string, de: string, ru: string, nl: string]

/** Languages that a French text is translated into, in the order of `Translations`. */
export const TRANSLATED_LANGS = ['en', 'it', 'es', 'de', 'ru', 'nl'] as const
export type TranslatedLang = (typeof TRANSLATED_LANGS)[number]

/** One row of a fixed table: the French text, then its six translations. */
export type TableRow = readonly [fr: string, en: string, it: string, es: string, de: string, ru: string, nl: string]

export interface GrammarItem {
  /** "g" and a sequence number in load order; nothing stores it. */
  id: string
  topic: GrammarTopicId
  lang: LangCode
  prompt: string
  /** Two to four distinct texts, the answer first; games shuffle them. */
  choices: readonly string[]
  answer: string
  /** The rule, in French; also the key of its translations. */
  explanation: string
  /** A French translation of the prompt word or sentence. */
  gloss?: string
}

/** An item as a language module writes it, before checks and numbering. */
export interface ItemSource {
  topic: GrammarTopicId
  prompt: string
  choices: readonly string[]
  answer: string
  explanation: string
  gloss?: string
  /** Part of the extended set of release 2.1.0 although its topic is older. */
  extended?: boolean
}

/** Registers a French explanation with its translations and gives the French text back. */
export type Register = (french: string, translations: Translations) => string

/** What one language module delivers: its items, in bank order, and its rows of the fixed explanation table. */
export interface LanguageContent {
  lang: LangCode
  /** Rows of the fixed explanation table used by this language's earlier items. */
  table: readonly TableRow[]
  /** Builds the items; explanations of the extended set are registered through `register`. */
  items(register: Register): ItemSource[]
}
