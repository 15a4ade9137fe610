import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { CONTENT_COLUMNS, parseThemeFile, slugify, ThemeFileError, type ContentEntry } from './themeFile'

// A cell as a content file may hold it: any text without the row's separators, not blank, with
// no blanks around it (the parser trims them) and not read as a comment when it opens a row.
const cell = fc
  .string({ unit: 'grapheme', minLength: 1, maxLength: 12 })
  .map((text) => text.replace(/[|\n\r]/g, ' ').trim())
  .filter((text) => text !== '' && !text.startsWith('#'))
const row = fc.array(cell, { minLength: 7, maxLength: 7 })
const themeId = fc.stringMatching(/^[a-z][a-z0-9-]{0,12}$/)

function thrownBy(run: () => unknown): unknown {
  try {
    run()
  } catch (error) {
    return error
  }
  return undefined
}

function entry(theme: string, id: string, cells: string[]): ContentEntry {
  const [en, fr, it, es, de, ru, nl] = cells as [string, string, string, string, string, string, string]
  return { id, theme, en, fr, it, es, de, ru, nl }
}

describe('parseThemeFile on generated files', () => {
  it('gives back every row of a well-formed file, in order, whatever the blanks and line ends', () => {
    fc.assert(
      fc.property(
        themeId,
        fc.array(row, { maxLength: 8 }),
        fc.array(row, { maxLength: 8 }),
        fc.constantFrom('\n', '\r\n'),
        fc.constantFrom('', ' ', '\t'),
        (theme, words, sentences, lineEnd, pad) => {
          const line = (cells: string[]) => pad + cells.join(`${pad}|${pad}`) + pad
          const text = ['# comment', '[words]', ...words.map(line), '', '[sentences]', ...sentences.map(line)].join(lineEnd)
          const parsed = parseThemeFile(theme, text)
          expect(parsed.words).toEqual(words.map((cells) => entry(theme, `${theme}.${slugify(cells[0]!)}`, cells)))
          expect(parsed.sentences).toEqual(sentences.map((cells, i) => entry(theme, `${theme}.${i + 1}`, cells)))
        },
      ),
    )
  })

  it('fails on any text only with a ThemeFileError that names a line of the file', () => {
    const anyLine = fc.oneof(
      fc.constantFrom('[words]', '[sentences]', '# note', '', ' [words] '),
      row.map((cells) => cells.join('|')),
      fc.array(fc.string({ maxLength: 4 }), { maxLength: 9 }).map((cells) => cells.join('|')),
      fc.string({ unit: 'binary', maxLength: 20 }),
    )
    fc.assert(
      fc.property(fc.array(anyLine, { maxLength: 12 }), fc.constantFrom('\n', '\r\n'), (lines, lineEnd) => {
        const text = lines.join(lineEnd)
        const error = thrownBy(() => parseThemeFile('t', text))
        if (error === undefined) return
        expect(error).toBeInstanceOf(ThemeFileError)
        const { lineNumber, line } = error as ThemeFileError
        expect(text.split('\n')[lineNumber - 1]!.trim()).toBe(line)
      }),
    )
  })

  it('refuses a row with a missing or extra cell at its own line', () => {
    const wrongRow = fc.array(cell, { minLength: 1, maxLength: 12 }).filter((cells) => cells.length !== CONTENT_COLUMNS.length)
    fc.assert(
      fc.property(wrongRow, fc.nat({ max: 4 }), (cells, before) => {
        const text = ['[words]', ...Array<string>(before).fill('a|b|c|d|e|f|g'), cells.join('|')].join('\n')
        const error = thrownBy(() => parseThemeFile('t', text))
        expect(error).toBeInstanceOf(ThemeFileError)
        expect((error as ThemeFileError).lineNumber).toBe(before + 2)
      }),
    )
  })

  it('slugs are lower-case letters and digits joined by single hyphens', () => {
    fc.assert(
      fc.property(fc.string({ unit: 'grapheme', maxLength: 40 }), (text) => {
        expect(slugify(text)).toMatch(/^([a-z0-9]+(-[a-z0-9]+)*)?$/)
      }),
    )
  })
})
