// The word tiles of the translation game: the sentence's own words and two distractors drawn from
// the words of other sentences, shuffled together.

import { tokenize } from '../answers'
import { sample, shuffle, type Random } from '../items'

export const DISTRACTORS = 2

export interface Tile {
  /** Position in the shuffled tile list. */
  id: number
  word: string
}

/** Every word of the other sentences, less those the sentence itself uses (ignoring case). */
export function distractorPool(sentence: string, otherSentences: readonly string[]): string[] {
  const own = new Set(tokenize(sentence).map((word) => word.toLowerCase()))
  return otherSentences.flatMap((text) => tokenize(text)).filter((word) => !own.has(word.toLowerCase()))
}

export function buildTiles(sentence: string, otherSentences: readonly string[], random: Random = Math.random): Tile[] {
  const distractors = sample(distractorPool(sentence, otherSentences), DISTRACTORS, random)
  return [...shuffle(tokenize(sentence), random), ...distractors].map((word, id) => ({ id, word }))
}

/** The answer built from the chosen tiles, in the order they were placed. */
export function assembledAnswer(tiles: readonly Tile[], chosen: readonly number[]): string {
  return chosen.map((id) => tiles[id]?.word ?? '').join(' ')
}
