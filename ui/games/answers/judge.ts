// The strict judge of a whole answer, and the word alignment the sentence check is built on.
import { tokenKeys } from './keys'
import { normalizeText, removeLeadingArticle, stripAccents, stripNotes, tokenize, type AnswerLang } from './text'

/** "accents" is right except for diacritics and counts as correct. */
export type AnswerVerdict = 'exact' | 'accents' | 'wrong'

/** A word as tokenised (case kept, punctuation removed); `ok` when every one of its keys matched. */
export interface AlignedWord {
  text: string
  ok: boolean
}

export interface Alignment {
  answer: AlignedWord[]
  expected: AlignedWord[]
}

function canonicalForm(text: string, language: AnswerLang): string {
  return tokenKeys(tokenize(text), language).flat().join(' ')
}

/** Case, punctuation, spacing and contractions never make an answer wrong; a diacritic gives "accents". */
export function compareAnswer(answer: string, expected: string, language?: AnswerLang): AnswerVerdict {
  const given = canonicalForm(answer, language)
  const wanted = canonicalForm(expected, language)
  if (given === wanted) return 'exact'
  if (given !== '' && stripAccents(given, language) === stripAccents(wanted, language)) return 'accents'
  return 'wrong'
}

function bareWord(text: string): string {
  return removeLeadingArticle(normalizeText(stripNotes(text)))
}

/** Like compareAnswer, with the article and the parenthesised note optional: "chat" for "le chat". */
export function compareWord(answer: string, expected: string, language?: AnswerLang): AnswerVerdict {
  return compareAnswer(bareWord(answer), bareWord(expected), language)
}

interface KeyedText {
  words: string[]
  keys: string[]
  /** For each key, the index of the word that owns it. */
  owners: number[]
}

function keyed(text: string, language: AnswerLang): KeyedText {
  const words = tokenize(text)
  const keys: string[] = []
  const owners: number[] = []
  tokenKeys(words, language).forEach((wordKeys, owner) => {
    for (const key of wordKeys) {
      keys.push(stripAccents(key, language))
      owners.push(owner)
    }
  })
  return { words, keys, owners }
}

function alignedWords(side: KeyedText, matched: boolean[]): AlignedWord[] {
  const ok = side.words.map(() => true)
  side.owners.forEach((owner, index) => {
    if (!matched[index]) ok[owner] = false
  })
  return side.words.map((text, index) => ({ text, ok: ok[index] }))
}

/**
 * Marks the words of both texts that belong to a longest common subsequence of their keys
 * (compared without diacritics). One table per check; on a tie the answer key is skipped.
 */
export function alignWords(answer: string, expected: string, language?: AnswerLang): Alignment {
  const given = keyed(answer, language)
  const wanted = keyed(expected, language)
  const n = given.keys.length
  const m = wanted.keys.length
  const width = m + 1
  // lengths[i * width + j]: longest common subsequence of given.keys[i..] and wanted.keys[j..].
  const lengths = new Uint32Array((n + 1) * width)
  for (let i = n - 1; i >= 0; i--) {
    for (let j = m - 1; j >= 0; j--) {
      lengths[i * width + j] = given.keys[i] === wanted.keys[j]
        ? lengths[(i + 1) * width + j + 1] + 1
        : Math.max(lengths[(i + 1) * width + j], lengths[i * width + j + 1])
    }
  }
  const givenMatched = new Array<boolean>(n).fill(false)
  const wantedMatched = new Array<boolean>(m).fill(false)
  let i = 0
  let j = 0
  while (i < n && j < m) {
    if (given.keys[i] === wanted.keys[j]) {
      givenMatched[i++] = true
      wantedMatched[j++] = true
    } else if (lengths[(i + 1) * width + j] >= lengths[i * width + j + 1]) {
      i++
    } else {
      j++
    }
  }
  return { answer: alignedWords(given, givenMatched), expected: alignedWords(wanted, wantedMatched) }
}
