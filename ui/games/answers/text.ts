// Text folding shared by every answer judge: what a learner must not be penalised for
// (case, punctuation, typographic apostrophes, spacing, a leading article, a note) is removed here.
import type { ContentLang } from '../../content/themeFile'

/** A language, or none: then no language-specific rule applies (English contractions aside). */
export type AnswerLang = ContentLang | null | undefined

/** The 16 punctuation characters; "-" and the apostrophe are part of words. */
const PUNCTUATION = /[¿¡?!.,;:"«»()…—–]/g
const TYPOGRAPHIC_APOSTROPHES = /[’‘`]/g

export function foldApostrophes(text: string): string {
  return text.replace(TYPOGRAPHIC_APOSTROPHES, "'")
}

export function normalizeText(text: string): string {
  return foldApostrophes(text.normalize('NFC').toLowerCase())
    .replace(PUNCTUATION, ' ')
    .replace(/\s+/g, ' ')
    .trim()
}

const COMBINING_MARKS = /[\u0300-\u036f]/g
// Russian keeps U+0306 (breve): й is a letter of its own, while ё → е and stress marks go.
const COMBINING_MARKS_BUT_BREVE = /[\u0300-\u0305\u0307-\u036f]/g
const GERMAN_LETTERS: Record<string, string> = { ä: 'ae', ö: 'oe', ü: 'ue', ß: 'ss' }

/** Removes diacritics; German spells its umlauts and ß out first ("Straße" → "strasse"). */
export function stripAccents(text: string, language?: AnswerLang): string {
  if (language === 'ru') {
    return text.normalize('NFD').replace(COMBINING_MARKS_BUT_BREVE, '').normalize('NFC')
  }
  const folded = language === 'de' ? text.replace(/[äöüß]/g, (letter) => GERMAN_LETTERS[letter]) : text
  return folded.normalize('NFD').replace(COMBINING_MARKS, '')
}

/** Words of a text with punctuation removed and case kept. */
export function tokenize(text: string): string[] {
  return foldApostrophes(text)
    .split(/\s+/)
    .map((piece) => piece.replace(PUNCTUATION, ''))
    .filter((piece) => piece !== '')
}

/** "to breed (animals)" → "to breed"; an unclosed "(" stays. */
export function stripNotes(text: string): string {
  return text
    .replace(/\s*\([^)]*\)/g, '')
    .replace(/\s{2,}/g, ' ')
    .trim()
}

/** Tried in this order on a normalised text; "l'" is the only one without its space. */
const LEADING_ARTICLES = [
  'le ', 'la ', "l'", 'les ', 'un ', 'une ', 'il ', 'lo ', 'i ', 'gli ', 'el ', 'los ', 'las ',
  'the ', 'to ', 'der ', 'die ', 'das ', 'ein ', 'eine ',
]

/** Removes at most one leading article from an already normalised text. */
export function removeLeadingArticle(normalized: string): string {
  const article = LEADING_ARTICLES.find((candidate) => normalized.startsWith(candidate))
  return article === undefined ? normalized : normalized.slice(article.length)
}

/** The identity of a word for telling words apart: "Le café", "café" and "cafe" are one. */
export function wordKey(text: string): string {
  return stripAccents(removeLeadingArticle(normalizeText(text)))
}

export function sameWord(a: string, b: string): boolean {
  return wordKey(a) === wordKey(b)
}

const LETTER = /\p{L}/u

/**
 * Reveals the first letter and the number of letters of each word:
 * "la maison" → "l _   _ _ _ _ _ _", "l'homme" → "l ' _ _ _ _ _".
 */
export function hintMask(text: string): string {
  let firstLetterShown = false
  const maskChar = (char: string): string => {
    if (!LETTER.test(char)) return char
    if (firstLetterShown) return '_'
    firstLetterShown = true
    return char
  }
  return stripNotes(text)
    .split(/\s+/)
    .filter((word) => word !== '')
    .map((word) => Array.from(word, maskChar).join(' '))
    .join('   ')
}
