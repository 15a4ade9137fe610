import { describe, expect, it } from 'vitest'
import type { LangCode } from '../shell/languages'
import type { CustomList } from './listRules'
import { sanitiseLists } from './listSanitize'

const RELEASED: LangCode[] = ['fr', 'en', 'it', 'es', 'de', 'ru', 'nl']
const NOW = 1_765_000_000_000

// Deterministic draws so that renewed identifiers can be compared.
function counter() {
  let n = 0
  return () => (n++ % 36) / 36
}

function sound(overrides: Partial<CustomList> = {}): CustomList {
  return { id: 'list1', name: 'Animaux', langA: 'fr', langB: 'de', words: [{ id: 'w1', a: 'chat', b: 'Katze' }], sentences: [], updatedAt: 5, ...overrides }
}

function sanitise(value: unknown, released = RELEASED) {
  return sanitiseLists(value, released, NOW, counter())
}

describe('sanitising the stored lists', () => {
  it('leaves sound lists alone and says nothing changed', () => {
    const stored = [sound(), sound({ id: 'list2', langA: 'en', langB: 'ru', words: [] })]
    expect(sanitise(JSON.parse(JSON.stringify(stored)))).toEqual({ lists: stored, changed: false })
  })

  it.each([null, {}, 'lists', 42])('turns the non-array %o into no list', (stored) => {
    expect(sanitise(stored)).toEqual({ lists: [], changed: true })
  })

  it('drops non-objects, equal languages and languages not offered', () => {
    const stored = [
      'x',
      null,
      [sound()],
      sound({ id: 'same', langA: 'de', langB: 'de' }),
      sound({ id: 'pt', langB: 'pt' as LangCode }),
      sound({ id: 'none', langA: undefined }),
      sound({ id: 'kept' }),
    ]
    const { lists, changed } = sanitise(stored)
    expect(lists.map((list) => list.id)).toEqual(['kept'])
    expect(changed).toBe(true)
    expect(sanitise([sound({ langB: 'ru' })], ['fr', 'en', 'de']).lists).toEqual([])
  })

  it('considers only the first 50 lists', () => {
    const stored = Array.from({ length: 53 }, (_, i) => sound({ id: `l${i}` }))
    const { lists } = sanitise(stored)
    expect(lists).toHaveLength(50)
    expect(lists.at(-1)?.id).toBe('l49')
  })

  it('cuts and renews identifiers that are too long, missing or already used', () => {
    const stored = [sound({ id: 'x'.repeat(30) }), sound({ id: 'x'.repeat(24) }), sound({ id: '' }), { ...sound(), id: 7 }, sound({ id: 'list1' }), sound({ id: 'list1' })]
    const ids = sanitise(stored).lists.map((list) => list.id)
    expect(ids[0]).toBe('x'.repeat(24))
    expect(ids[4]).toBe('list1')
    expect(new Set(ids).size).toBe(6)
    for (const id of [ids[1], ids[2], ids[3], ids[5]]) expect(id).toMatch(/^[0-9a-z]{10}$/)
  })

  it('cuts the name, names an unnamed list and dates an undated one', () => {
    const stored = [sound({ name: 'n'.repeat(45) }), { ...sound({ id: 'b' }), name: undefined, updatedAt: 'yesterday' }, sound({ id: 'c', name: '' })]
    const lists = sanitise(stored).lists
    expect(lists.map((list) => list.name)).toEqual(['n'.repeat(40), 'Ma liste', 'Ma liste'])
    expect(lists.map((list) => list.updatedAt)).toEqual([5, NOW, 5])
  })

  it('sanitises the entries: arrays, limits, identifiers and texts of each kind', () => {
    const words = [
      { id: 'w1', a: 'a'.repeat(90), b: 'Katze' },
      { id: 'w1', a: 'chien', b: 'Hund' },
      'not an entry',
      { id: 'w3', a: 12 },
      ...Array.from({ length: 510 }, (_, i) => ({ id: `f${i}`, a: 'x', b: 'y' })),
    ]
    const sentences = [{ id: 's1', a: 'p'.repeat(250), b: 'q'.repeat(200) }]
    const [list] = sanitise([{ ...sound(), words, sentences }]).lists
    // 500 elements considered, one of which was not an object.
    expect(list.words).toHaveLength(499)
    expect(list.words[0]).toEqual({ id: 'w1', a: 'a'.repeat(80), b: 'Katze' })
    expect(list.words[1].id).not.toBe('w1')
    expect(list.words[1]).toMatchObject({ a: 'chien', b: 'Hund' })
    expect(list.words[2]).toEqual({ id: 'w3', a: '', b: '' })
    expect(list.words.at(-1)?.id).toBe('f495')
    expect(list.sentences).toEqual([{ id: 's1', a: 'p'.repeat(200), b: 'q'.repeat(200) }])
    expect(sanitise([{ ...sound(), sentences: 'none', words: { a: 1 } }]).lists[0]).toMatchObject({ words: [], sentences: [] })
  })

  it('keeps the same identifier in the two kinds and in different lists', () => {
    const stored = [sound({ sentences: [{ id: 'w1', a: 'Il pleut.', b: 'Es regnet.' }] }), sound({ id: 'list2' })]
    expect(sanitise(stored).changed).toBe(false)
  })
})
