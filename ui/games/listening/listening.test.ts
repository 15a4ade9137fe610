import { describe, expect, it } from 'vitest'
import type { ContentEntry } from '../../content'
import { pickDistinct } from '../pairCatalog'
import { seededRandom } from '../testing/seeded'
import { buildListenItems, choiceIndexOfKey, distractorsFor } from './listening'

function word(id: string, fr: string, en = id): ContentEntry {
  return { id, theme: id.split('.')[0]!, en, fr, it: en, es: en, de: en, ru: en, nl: en }
}

const THEME = [
  word('t.cat', 'chat'), word('t.dog', 'chien'), word('t.cow', 'vache'), word('t.hen', 'poule'), word('t.pig', 'cochon'),
]
const CORPUS = [
  ...THEME,
  word('c.red', 'rouge'), word('c.blue', 'bleu'), word('c.green', 'vert'), word('c.car', 'voiture'), word('c.tree', 'arbre'),
]

function build(themeWords: readonly ContentEntry[], seed: number) {
  return buildListenItems({
    themeWords,
    corpusWords: CORPUS,
    native: 'fr',
    pickDistinct: (entries, n) => pickDistinct(entries, n, 'fr', 'en', seededRandom(seed)),
    random: seededRandom(seed + 100),
  })
}

describe('items', () => {
  it.each([1, 2, 3, 4, 5])('draws its distractors from the theme when it has 4 words or more (seed %i)', (seed) => {
    const items = build(THEME, seed)
    expect(items).toHaveLength(5)
    for (const item of items) {
      expect(item.choices).toHaveLength(4)
      expect(item.choices.filter((choice) => choice.id === item.answer.id)).toHaveLength(1)
      expect(item.choices.every((choice) => choice.theme === 't')).toBe(true)
    }
  })

  it.each([1, 2, 3, 4, 5])('draws them from the whole corpus for a theme of 3 words (seed %i)', (seed) => {
    const items = build(THEME.slice(0, 3), seed)
    expect(items).toHaveLength(3)
    const outside = items.flatMap((item) => item.choices).filter((choice) => choice.theme !== 't')
    expect(outside.length).toBeGreaterThan(0)
    for (const item of items) expect(new Set(item.choices.map((choice) => choice.id)).size).toBe(4)
  })

  it('places the answer at every position across sessions', () => {
    const positions = new Set<number>()
    for (let seed = 1; seed <= 12; seed++) {
      for (const item of build(THEME, seed)) positions.add(item.choices.indexOf(item.answer))
    }
    expect([...positions].sort()).toEqual([0, 1, 2, 3])
  })

  it('never offers two meanings that look the same, even when the theme has them', () => {
    // "le chat" and "chat" are one key; "Chien" and "chien" too.
    const source = [word('x.a', 'chat'), word('x.b', 'le chat'), word('x.c', 'Chien'), word('x.d', 'chien'), word('x.e', 'chât')]
    for (let seed = 1; seed <= 20; seed++) {
      const distractors = distractorsFor(source[0]!, source, 'fr', seededRandom(seed))
      expect(distractors.map((entry) => entry.id)).toHaveLength(1)
      expect(['x.c', 'x.d']).toContain(distractors[0]!.id)
    }
  })
})

describe('digit keys', () => {
  it.each<[string, number, number | undefined]>([
    ['1', 4, 0],
    ['4', 4, 3],
    ['4', 3, undefined],
    ['3', 3, 2],
    ['5', 6, undefined],
    ['0', 4, undefined],
    ['a', 4, undefined],
    ['12', 4, undefined],
  ])('%s with %i choices chooses position %s', (key, choices, expected) => {
    expect(choiceIndexOfKey(key, choices)).toBe(expected)
  })
})
