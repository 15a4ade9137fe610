import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { CONTENT_COLUMNS } from '../content/themeFile'
import { checkSentence, compareAnswer, compareWord, type AnswerLang } from './answers'

const language: fc.Arbitrary<AnswerLang> = fc.constantFrom(...CONTENT_COLUMNS, null, undefined)
// Any Unicode text: lone surrogates, combining marks, emoji, punctuation the judges strip.
const anyText = fc.oneof(
  fc.string({ unit: 'binary', maxLength: 30 }),
  fc.string({ unit: fc.constantFrom('a', 'É', 'ß', 'й', 'ё', "'", '’', '-', ' ', '?', '¿', '(', ')', '3', '\u0301', '\u0306', 'İ'), maxLength: 20 }),
)
// Sentences as content writes them: words of letters (with accents) and digits, punctuation.
const word = fc.string({ unit: fc.constantFrom('a', 'e', 'é', 'ö', 'ß', 'и', 'й', 'ñ', 'l', "l'", 't', 's', '1', '3', '21'), minLength: 1, maxLength: 8 })
const sentence = fc
  .tuple(fc.array(word, { minLength: 1, maxLength: 7 }), fc.constantFrom('', '.', ' ?', '!', '…'))
  .map(([words, end]) => words.join(' ') + end)
const blanks = fc.constantFrom('', ' ', '  ', '\t', '\u00a0', '\n')

describe('answer judges on any text', () => {
  it('never throw and answer with a known verdict', () => {
    fc.assert(
      fc.property(anyText, anyText, language, (answer, expected, lang) => {
        expect(['exact', 'accents', 'wrong']).toContain(compareAnswer(answer, expected, lang))
        expect(['exact', 'accents', 'wrong']).toContain(compareWord(answer, expected, lang))
        const check = checkSentence(answer, expected, lang)
        expect(['exact', 'close', 'wrong']).toContain(check.verdict)
        expect(check.ratio).toBeGreaterThanOrEqual(0)
        expect(check.ratio).toBeLessThanOrEqual(1)
      }),
    )
  })

  it('take the expected text itself as exact', () => {
    fc.assert(
      fc.property(anyText, language, (expected, lang) => {
        expect(compareAnswer(expected, expected, lang)).toBe('exact')
        expect(compareWord(expected, expected, lang)).toBe('exact')
      }),
    )
    fc.assert(
      fc.property(sentence, language, (expected, lang) => {
        expect(checkSentence(expected, expected, lang).verdict).toBe('exact')
      }),
    )
  })

  it('give the same verdict whatever the blanks around the answer and its case', () => {
    // Only case changes that come back: "ß" upper-cased is "SS", which is another spelling.
    const caseOf = (text: string, upper: boolean) => (upper ? text.toUpperCase() : text.toLowerCase())
    fc.assert(
      fc.property(fc.oneof(sentence, anyText), fc.oneof(sentence, anyText), language, blanks, blanks, fc.boolean(), (answer, expected, lang, before, after, upper) => {
        const changed = caseOf(answer, upper)
        fc.pre(changed.toLowerCase() === answer.toLowerCase())
        const typed = before + changed + after
        expect(compareAnswer(typed, expected, lang)).toBe(compareAnswer(answer, expected, lang))
        expect(compareWord(typed, expected, lang)).toBe(compareWord(answer, expected, lang))
        expect(checkSentence(typed, expected, lang).verdict).toBe(checkSentence(answer, expected, lang).verdict)
      }),
    )
  })
})
