import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { LANG_CODES } from '../shell/languages'
import { parseImport, toCsv } from './listCsv'
import { cleanText, MAX_TEXT_LENGTH, type EntryKind } from './listRules'

const kind = fc.constantFrom<EntryKind>('words', 'sentences')
const lang = fc.constantFrom(...LANG_CODES)
// Any text a learner may type or paste, with the characters the format must protect made common.
const typed = fc.oneof(
  fc.string({ unit: 'grapheme', maxLength: 40 }),
  fc.string({ unit: fc.constantFrom('a', ';', '"', '|', ',', '\t', ' ', '\r', '\u00a0', '😀', 'é'), maxLength: 20 }),
)

describe('list text formats on generated texts', () => {
  // The seeded test beside this one covers a fixed alphabet; this one any Unicode text, both
  // kinds with their lengths and every pair of languages.
  it('read back what the export wrote, for any stored texts', () => {
    fc.assert(
      fc.property(fc.array(fc.tuple(typed, typed), { minLength: 1, maxLength: 6 }), kind, lang, lang, (raw, k, langA, langB) => {
        const pairs = raw
          .map(([a, b]) => ({ a: cleanText(a, MAX_TEXT_LENGTH[k]), b: cleanText(b, MAX_TEXT_LENGTH[k]) }))
          .filter((pair) => pair.a !== '' && pair.b !== '')
        fc.pre(pairs.length > 0)
        const csv = toCsv(pairs.map((pair, i) => ({ id: String(i), ...pair })))
        expect(parseImport(csv, langA, langB, k).pairs).toEqual(pairs)
      }),
    )
  })

  it('read any pasted text into cleaned pairs, one line at most each', () => {
    const line = fc.array(typed, { maxLength: 4 }).chain((cells) => fc.constantFrom(';', '\t', '|', ',').map((d) => cells.join(d)))
    fc.assert(
      fc.property(fc.array(line, { maxLength: 8 }), fc.constantFrom('\n', '\r\n'), kind, lang, lang, (lines, end, k, langA, langB) => {
        const text = lines.join(end)
        const result = parseImport(text, langA, langB, k)
        const nonBlank = text.split('\n').filter((l) => l.replace(/\r$/, '').trim() !== '').length
        expect(result.pairs.length + result.skipped).toBeLessThanOrEqual(nonBlank)
        for (const pair of result.pairs) {
          for (const cell of [pair.a, pair.b]) {
            expect(cell).not.toBe('')
            expect(cleanText(cell, MAX_TEXT_LENGTH[k])).toBe(cell)
          }
        }
      }),
    )
  })
})
