import { describe, expect, it } from 'vitest'
import { acceptsForm, FAMILIES, parseVerbs, threeForms, VERBS } from './verbs'

const ROW = 'burn|burned/burnt|burned/burnt|brûler|bruciare|quemar|brennen|жечь|branden'

describe('the delivered verbs', () => {
  it('hold 170 verbs in alphabetical order from "arise" to "write"', () => {
    const bases = VERBS.map((verb) => verb.base)
    expect(bases).toHaveLength(170)
    expect(bases[0]).toBe('arise')
    expect(bases.at(-1)).toBe('write')
    expect([...bases].sort()).toEqual(bases)
    expect(new Set(bases).size).toBe(170)
  })

  it('fall into the families abb 80, abc 61, aaa 25, aba 4, with 24 verbs having variants', () => {
    const counts = Object.fromEntries(FAMILIES.map((family) => [family.id, VERBS.filter((verb) => verb.family === family.id).length]))
    expect(counts).toEqual({ aaa: 25, abb: 80, aba: 4, abc: 61 })
    expect(VERBS.filter((verb) => verb.past.length > 1 || verb.participle.length > 1)).toHaveLength(24)
  })

  it('give the three-form text from the first variants', () => {
    const be = VERBS.find((verb) => verb.base === 'be')!
    expect(threeForms(be)).toBe('be, was, been')
    expect(be.gloss.es).toBe('ser, estar')
  })
})

describe('reading the file', () => {
  it.each([
    ['wet|wet/wetted|wet/wetted|mouiller|bagnare|mojar|nass machen|мочить|nat maken', 'aaa'],
    ['come|came|come|venir|venire|venir|kommen|приходить|komen', 'aba'],
    ['beat|beat|beaten|battre|battere|vencer|schlagen|бить|slaan', 'abc'],
    ['get|got|got/gotten|obtenir|ottenere|conseguir|bekommen|получать|krijgen', 'abb'],
  ])('%s is of family %s', (row, family) => {
    expect(parseVerbs(row)[0]!.family).toBe(family)
  })

  it('trims the blanks around a slash and skips comments and empty lines', () => {
    const [verb] = parseVerbs('# Format\r\n\r\n  dwell|dwelt / dwelled|dwelt/dwelled|demeurer|dimorare|morar|wohnen|обитать|wonen  \r\n')
    expect(verb!.past).toEqual(['dwelt', 'dwelled'])
    expect(verb!.participle).toEqual(['dwelt', 'dwelled'])
  })

  it('keeps the first nine cells of a longer line', () => {
    expect(parseVerbs(`${ROW}|extra`)[0]!.gloss.nl).toBe('branden')
  })

  it.each([
    ['eight cells', 'burn|burned|burned|brûler|bruciare|quemar|brennen|жечь'],
    ['an empty cell', 'burn|burned||brûler|bruciare|quemar|brennen|жечь|branden'],
  ])('stops on a line with %s', (_case, line) => {
    expect(() => parseVerbs(`${ROW}\n  ${line}  `)).toThrow(`verbe irrégulier mal formé : ${line}`)
  })
})

describe('checking a form', () => {
  const burn = parseVerbs(ROW)[0]!
  it.each([
    ['burned', true],
    [' Burnt ', true],
    ['burnd', false],
    ['', false],
    ['   ', false],
  ])('"%s" for the past of burn: %s', (answer, accepted) => {
    expect(acceptsForm(answer, burn.past)).toBe(accepted)
  })

  it('never accepts an empty answer, even against an empty variant', () => {
    expect(acceptsForm('', [''])).toBe(false)
  })

  it('accepts "was" and "were" for be, "Gotten" for the participle of get', () => {
    const verb = (base: string) => VERBS.find((v) => v.base === base)!
    expect(acceptsForm('were', verb('be').past) && acceptsForm('was', verb('be').past)).toBe(true)
    expect(acceptsForm('Gotten', verb('get').participle)).toBe(true)
  })
})
