// The listening game's items: words of the theme heard in the language learnt, each with up to
// four meanings to choose from in the learner's language, no two of them looking the same.

import type { ContentEntry, ContentLang } from '../../content'
import { wordKey } from '../answers'
import { shuffle, type Random } from '../items'
import { cell } from '../pairCatalog'

/** Items of a session at most. */
export const LISTEN_ITEMS = 10
/** Choices per item at most: the answer and three others. */
export const LISTEN_CHOICES = 4
/** Below this many words, a theme cannot offer three other meanings: the corpus does. */
export const THEME_DISTRACTOR_MIN = 4

export interface ListenItem {
  answer: ContentEntry
  /** The answer and its distractors, in random order. */
  choices: ContentEntry[]
}

export interface ListenSource {
  /** The usable words of the theme. */
  themeWords: readonly ContentEntry[]
  /** The usable words of the whole corpus. */
  corpusWords: readonly ContentEntry[]
  native: ContentLang
  /** Distinct picking of the pair (no two words sharing a word key on either side). */
  pickDistinct(entries: readonly ContentEntry[], n: number): ContentEntry[]
  random?: Random
}

/**
 * Up to three other words whose meaning (their cell in the learner's language) cannot be taken
 * for the answer's or for one another's.
 */
export function distractorsFor(
  answer: ContentEntry, source: readonly ContentEntry[], native: ContentLang, random: Random = Math.random,
): ContentEntry[] {
  const taken = new Set([wordKey(cell(answer, native))])
  const kept: ContentEntry[] = []
  for (const candidate of shuffle(source, random)) {
    if (kept.length >= LISTEN_CHOICES - 1) break
    if (candidate.id === answer.id) continue
    const key = wordKey(cell(candidate, native))
    if (taken.has(key)) continue
    taken.add(key)
    kept.push(candidate)
  }
  return kept
}

export function buildListenItems(source: ListenSource): ListenItem[] {
  const random = source.random ?? Math.random
  const fromTheme = source.themeWords.length >= THEME_DISTRACTOR_MIN
  return source.pickDistinct(source.themeWords, LISTEN_ITEMS).map((answer) => {
    const pool = fromTheme ? source.themeWords : source.corpusWords
    const choices = [answer, ...distractorsFor(answer, pool, source.native, random)]
    return { answer, choices: shuffle(choices, random) }
  })
}

/** The position chosen by a digit key ("1" is the first), when a choice has that position. */
export function choiceIndexOfKey(key: string, choices: number): number | undefined {
  if (!/^[1-9]$/.test(key)) return undefined
  const index = Number(key) - 1
  return index < Math.min(choices, LISTEN_CHOICES) ? index : undefined
}
