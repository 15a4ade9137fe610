// Answer checking for every game that lets the learner type or say an answer.
// Pure and synchronous; the only state is the number-word table, built once here from the
// numbers theme so that "3" is read as the number word the expected sentence uses.
import nombresText from '../content/themes/nombres.txt?raw'
import { alignWords, type AlignedWord } from './answers/judge'
import { buildNumberWords, digitsToWords } from './answers/numbers'
import type { AnswerLang } from './answers/text'

export {
  normalizeText, stripAccents, tokenize, stripNotes, wordKey, sameWord, hintMask, type AnswerLang,
} from './answers/text'
export {
  compareAnswer, compareWord, alignWords, type AnswerVerdict, type AlignedWord, type Alignment,
} from './answers/judge'

/** "close" (at least 80 % of the expected words found) counts as correct. */
export interface SentenceCheck {
  verdict: 'exact' | 'close' | 'wrong'
  ratio: number
  /** The expected text's words, in order, each marked found or not. */
  expected: AlignedWord[]
}

const numberWords = buildNumberWords(nombresText)

/**
 * Word-by-word check of a typed or spoken sentence. Diacritics never count; extra words
 * in the answer turn an otherwise complete answer into "close".
 */
export function checkSentence(answer: string, expected: string, language?: AnswerLang): SentenceCheck {
  const aligned = alignWords(digitsToWords(answer, expected, language, numberWords), expected, language)
  const found = aligned.expected.filter((word) => word.ok).length
  const ratio = aligned.expected.length === 0 ? 0 : found / aligned.expected.length
  const verdict =
    ratio === 1 && aligned.answer.every((word) => word.ok) ? 'exact' : ratio >= 0.8 ? 'close' : 'wrong'
  return { verdict, ratio, expected: aligned.expected }
}
