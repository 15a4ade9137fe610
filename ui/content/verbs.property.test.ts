import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { acceptsForm, familyOf, GLOSS_LANGS, parseVerbs, VerbFileError } from './verbs'

// A cell as the verb file holds it: no separator, no line break, no blanks around it.
const cell = fc
  .string({ unit: 'grapheme', minLength: 1, maxLength: 10 })
  .map((text) => text.replace(/[|/\n\r]/g, ' ').trim())
  .filter((text) => text !== '' && !text.startsWith('#'))
// English verb forms: letters, with a hyphen or a space inside.
const form = fc
  .string({ unit: fc.constantFrom('a', 'e', 'w', 'K', 'é', 'ö', 'ı', '-', ' '), minLength: 1, maxLength: 8 })
  .map((text) => text.trim())
  .filter((text) => /\p{L}/u.test(text))
const variants = fc.array(form, { minLength: 1, maxLength: 3 })
const verb = fc.record({ base: form, past: variants, participle: variants, meanings: fc.array(cell, { minLength: 6, maxLength: 6 }) })

describe('parseVerbs on generated files', () => {
  it('gives back every verb of a well-formed file with its variants, meanings and family', () => {
    fc.assert(
      fc.property(fc.array(verb, { maxLength: 8 }), fc.constantFrom('\n', '\r\n'), fc.constantFrom('', ' '), (verbs, end, pad) => {
        const line = (v: (typeof verbs)[number]) =>
          [v.base, v.past.join(`${pad}/${pad}`), v.participle.join(`${pad}/${pad}`), ...v.meanings].join(`${pad}|${pad}`)
        const parsed = parseVerbs(['# verbs', '', ...verbs.map(line)].join(end))
        expect(parsed).toEqual(
          verbs.map((v) => ({
            base: v.base,
            past: v.past,
            participle: v.participle,
            family: familyOf(v.base, v.past[0]!, v.participle[0]!),
            gloss: Object.fromEntries(GLOSS_LANGS.map((lang, i) => [lang, v.meanings[i]])),
          })),
        )
        // Each variant is accepted as typed, in capitals (where they come back) and with blanks around it.
        for (const form of parsed.flatMap((v) => [...v.past, ...v.participle])) {
          expect(acceptsForm(` ${form} `, [form])).toBe(true)
          if (form.toUpperCase().toLowerCase() === form.toLowerCase()) expect(acceptsForm(form.toUpperCase(), [form])).toBe(true)
        }
      }),
    )
  })

  it('fails on any text only with a VerbFileError', () => {
    const anyLine = fc.oneof(
      fc.array(fc.string({ maxLength: 5 }), { maxLength: 11 }).map((cells) => cells.join('|')),
      fc.string({ unit: 'binary', maxLength: 30 }),
    )
    fc.assert(
      fc.property(fc.array(anyLine, { maxLength: 6 }), (lines) => {
        try {
          const verbs = parseVerbs(lines.join('\n'))
          for (const v of verbs) expect(['aaa', 'abb', 'aba', 'abc']).toContain(v.family)
        } catch (error) {
          expect(error).toBeInstanceOf(VerbFileError)
        }
      }),
    )
  })
})
