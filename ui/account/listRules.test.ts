import { describe, expect, it } from 'vitest'
import { cleanText, cut, duplicateFlags, freshId, isComplete, newId, room, type CustomList, type ListEntry } from './listRules'

const entries = (...pairs: [string, string][]): ListEntry[] => pairs.map(([a, b], index) => ({ id: `e${index}`, a, b }))

describe('cleaning typed and imported text', () => {
  it.each([
    { text: '  le   chat ', max: 80, cleaned: 'le chat' },
    { text: 'to\tbe\n\nor  not', max: 80, cleaned: 'to be or not' },
    { text: '   ', max: 80, cleaned: '' },
    { text: 'a'.repeat(90), max: 80, cleaned: 'a'.repeat(80) },
    // Collapsed and trimmed before the cut, so the white space does not eat into the limit.
    { text: ` ${'b '.repeat(30)}`, max: 40, cleaned: 'b '.repeat(20) },
    { text: `${'é'.repeat(39)}🙂🙂`, max: 40, cleaned: `${'é'.repeat(39)}🙂` },
  ])('cleans "$text" to $max characters', ({ text, max, cleaned }) => {
    expect(cleanText(text, max)).toBe(cleaned)
  })

  it('never splits a character made of two code units', () => {
    expect(cut('🙂🙂', 1)).toBe('🙂')
  })
})

describe('new identifiers', () => {
  it('is six random base-36 characters then the last four base-36 digits of the time', () => {
    const random = [0, 0.5, 0.999, 0.1, 0.2, 0.3].values()
    const now = 1_765_000_000_123
    const id = newId(now, () => random.next().value ?? 0)
    expect(id).toBe('0iz37a' + now.toString(36).slice(-4))
    expect(id).toMatch(/^[0-9a-z]{10}$/)
  })

  it('draws again while the identifier is taken', () => {
    const draws = [0, 0, 0, 0, 0, 0, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5].values()
    const random = () => draws.next().value ?? 0
    const taken = new Set([newId(36 ** 4, () => 0)])
    expect(freshId(taken, 36 ** 4, random)).toBe('iiiiii0000')
  })
})

describe('room and completeness', () => {
  it('counts incomplete entries against the limit', () => {
    const list = { words: entries(['chat', 'Katze'], ['chien', ' ']), sentences: [] } as unknown as CustomList
    expect(list.words.map(isComplete)).toEqual([true, false])
    expect(room(list, 'words')).toBe(498)
    expect(room(list, 'sentences')).toBe(300)
  })
})

describe('duplicates', () => {
  it.each([
    { pairs: [['chat', 'Katze'], ['Chat', 'Kater']], flags: [false, true] },
    { pairs: [['chat', 'Katze'], ['le chat', 'Hauskatze']], flags: [false, true] },
    { pairs: [['chat', 'die Katze'], ['félin', 'Katze']], flags: [false, true] },
    { pairs: [["l'été", 'der Sommer'], ['ete', 'Sommerzeit']], flags: [false, true] },
    { pairs: [['chat', 'Katze'], ['chien', 'Hund'], ['chat !', 'Mieze']], flags: [false, false, true] },
    // Only the same side counts, and empty sides never repeat anything.
    { pairs: [['Hund', 'chien'], ['chien', 'Hund']], flags: [false, false] },
    { pairs: [['', 'Katze'], ['', 'Hund'], ['chat', '']], flags: [false, false, false] },
  ] as { pairs: [string, string][]; flags: boolean[] }[])('marks $pairs as $flags', ({ pairs, flags }) => {
    expect(duplicateFlags(entries(...pairs))).toEqual(flags)
  })
})
