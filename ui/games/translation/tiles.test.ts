import { describe, expect, it } from 'vitest'
import { compareAnswer } from '../answers'
import { seededRandom } from '../testing/seeded'
import { assembledAnswer, buildTiles, distractorPool } from './tiles'

const SENTENCE = "It's raining, take your umbrella!"

describe('translation tiles', () => {
  it('give "exact" when every word is placed in order, though the tiles carry no punctuation', () => {
    const tiles = buildTiles(SENTENCE, ['The cat sleeps.', 'We eat now.'], seededRandom(4))
    const inOrder = ["It's", 'raining', 'take', 'your', 'umbrella'].map((word) => tiles.find((tile) => tile.word === word)!.id)
    expect(compareAnswer(assembledAnswer(tiles, inOrder), SENTENCE, 'en')).toBe('exact')
    const distractor = tiles.find((tile) => tile.id >= 5)!
    expect(compareAnswer(assembledAnswer(tiles, [...inOrder, distractor.id]), SENTENCE, 'en')).toBe('wrong')
  })

  it('add two distractors after the shuffled words, never a word of the sentence whatever its case', () => {
    const pool = distractorPool('Take the bus.', ['THE train leaves.', 'Take care!', 'A bus.'])
    expect(pool).toEqual(['train', 'leaves', 'care', 'A'])
    const tiles = buildTiles('Take the bus.', ['THE train leaves.', 'Take care!', 'A bus.'], seededRandom(1))
    expect(tiles.map((tile) => tile.id)).toEqual([0, 1, 2, 3, 4])
    expect(tiles.slice(0, 3).map((tile) => tile.word).sort()).toEqual(['Take', 'bus', 'the'])
    expect(tiles.slice(3).every((tile) => pool.includes(tile.word))).toBe(true)
  })

  it('have no distractor when no other sentence exists (a list of one sentence)', () => {
    expect(buildTiles('Good morning!', [], seededRandom(2)).map((tile) => tile.word).sort()).toEqual(['Good', 'morning'])
  })
})
