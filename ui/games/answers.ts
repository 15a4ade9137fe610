// Answer checking for every game that lets the learner type or say an answer.
// Pure and synchronous; the only state is the number-word table, built once here.
import nombresText from '../content/themes/nombres.txt?raw'
import { checkSentenceWith, type SentenceCheck } from './answers/judge'
import { buildNumberWords } from './answers/numbers'
import type { AnswerLang } from './answers/text'

export {
  normalizeText, stripAccents, tokenize, stripNotes, wordKey, sameWord, hintMask, type AnswerLang,
} from './answers/text'
export {
  compareAnswer, compareWord, alignWords, type AnswerVerdict, type AlignedWord, type Alignment, type SentenceCheck,
} from './answers/judge'

const numberWords = buildNumberWords(nombresText)

/** Judges a sentence word by word: "exact", "close" (≥ 80 % of the expected words) or "wrong". */
export function checkSentence(answer: string, expected: string, language?: AnswerLang): SentenceCheck {
  return checkSentenceWith(numberWords, answer, expected, language)
}
