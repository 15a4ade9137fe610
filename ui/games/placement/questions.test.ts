import { describe, expect, it } from 'vitest'
import { ALL_SENTENCES, type ContentEntry } from '../../content'
import { tokenize, wordKey } from '../answers'
import { seededRandom } from '../testing/seeded'
import { isWrittenAnswerRight, itemKind, itemPool, makeQuestion, MAX_SENTENCE_WORDS, TEST_LEVELS } from './questions'

const FR_EN = { native: 'en', target: 'fr' } as const

function entry(id: string, en: string, fr: string): ContentEntry {
  return { id, theme: 'bases', en, fr, it: fr, es: fr, de: fr, ru: fr, nl: fr }
}

describe('items of the placement test', () => {
  it.each([
    ['vocabulaire', 'B2', 'words'],
    ['lecture', 'A1', 'sentences'],
    ['ecoute', 'A1', 'words'],
    ['ecoute', 'A2', 'sentences'],
    ['ecriture', 'A1', 'words'],
    ['oral', 'B1', 'sentences'],
  ] as const)('%s at %s uses %s', (skill, level, kind) => {
    expect(itemKind(skill, level)).toBe(kind)
  })

  it('keeps every sentence within its level\'s length in the language learnt', () => {
    for (const level of TEST_LEVELS) {
      const pool = itemPool(level, 'sentences', { native: 'fr', target: 'de' })
      expect(pool.every((item) => tokenize(item.de).length <= MAX_SENTENCE_WORDS[level])).toBe(true)
    }
    const a2 = itemPool('A2', 'sentences', FR_EN)
    expect(a2.length).toBeGreaterThan(0)
    expect(a2.length).toBeLessThan(ALL_SENTENCES.length)
  })

  it('leaves out words that are the same in both languages', () => {
    const words = [entry('a', 'taxi', 'le taxi'), entry('b', 'house', 'la maison')]
    expect(itemPool('A1', 'words', FR_EN, words).map((item) => item.id)).toEqual(['b'])
  })

  it('never repeats an item within a test until the pool is exhausted, then starts over', () => {
    const pool = [entry('a', 'cat', 'le chat'), entry('b', 'dog', 'le chien'), entry('c', 'bird', "l'oiseau")]
    const used = new Set<string>()
    const random = seededRandom(3)
    const first = [0, 1, 2].map(() => makeQuestion('ecriture', 'A1', pool, used, FR_EN, random)!.item.id)
    expect(first.sort()).toEqual(['a', 'b', 'c'])
    expect(makeQuestion('ecriture', 'A1', pool, used, FR_EN, random)).not.toBeNull()
    expect(makeQuestion('ecriture', 'A1', [], used, FR_EN, random)).toBeNull()
  })

  it('gives distractors whose meanings differ from the item and from each other', () => {
    const pool = [
      entry('a', 'cat', 'le chat'),
      entry('b', 'Cat', 'le matou'),
      entry('c', 'dog', 'le chat'),
      entry('d', 'bird', "l'oiseau"),
      entry('e', 'fish', 'le poisson'),
      entry('f', 'horse', 'le cheval'),
    ]
    for (let seed = 1; seed <= 10; seed++) {
      const question = makeQuestion('vocabulaire', 'A1', pool, new Set(), FR_EN, seededRandom(seed))!
      const keys = question.choices.map((choice) => wordKey(choice.en))
      expect(new Set(keys).size).toBe(question.choices.length)
      expect(question.choices).toHaveLength(4)
      const others = question.choices.filter((choice) => choice.id !== question.item.id)
      expect(others.every((choice) => wordKey(choice.fr) !== wordKey(question.item.fr))).toBe(true)
    }
  })

  it.each([
    ['maison', 'la maison', false],
    ['la maison', 'la maison', true],
    ["l'ecole", "l'école", true],
    ['Je suis très content', 'Je suis très content aujourd\'hui.', true],
    ['Je suis content', 'Je suis très content aujourd\'hui.', false],
    ['', 'la maison', false],
  ])('a written "%s" for "%s" is right: %s', (answer, expected, right) => {
    expect(isWrittenAnswerRight(answer, expected, 'fr')).toBe(right)
  })
})
