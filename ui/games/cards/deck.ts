// Which cards a flashcard deck holds: the words the learner got wrong last time first, then the
// words due for review, then new ones; or, in the review of the day, due words of every theme.

import type { ContentEntry } from '../../content'
import { isDue, type WordRecord } from '../../progress/srs'
import { shuffle, type Random } from '../items'

/** Cards of an ordinary deck. */
export const DECK_SIZE = 12
/** At most this many cards in a deck of missed words or in the review of the day. */
export const LONG_DECK_SIZE = 30

/** `review`: review of the day; `missed`: the theme's missed words; `theme`: due words, then the rest. */
export type DeckKind = 'review' | 'missed' | 'theme'

export interface Deck {
  kind: DeckKind
  cards: ContentEntry[]
}

export interface DeckSource {
  /** Review of the day: due words over every theme instead of the chosen theme. */
  reviewOfDay: boolean
  /** The learner asked for the whole theme rather than its missed words. */
  wholeTheme: boolean
  dueWords: readonly ContentEntry[]
  themeWords: readonly ContentEntry[]
  /** The review record of a word in the language being learnt, if it was ever answered. */
  recordOf(wordId: string): WordRecord | undefined
  now: number
  random?: Random
}

/** Answered before, and the last answer was wrong. */
function isMissed(record: WordRecord | undefined): boolean {
  return record !== undefined && record.seen > 0 && record.box === 0
}

export function buildDeck(source: DeckSource): Deck {
  const { random } = source
  if (source.reviewOfDay) {
    return { kind: 'review', cards: shuffle(source.dueWords, random).slice(0, LONG_DECK_SIZE) }
  }
  if (!source.wholeTheme) {
    const missed = source.themeWords.filter((entry) => isMissed(source.recordOf(entry.id)))
    if (missed.length > 0) return { kind: 'missed', cards: shuffle(missed, random).slice(0, LONG_DECK_SIZE) }
  }
  const due: ContentEntry[] = []
  const later: ContentEntry[] = []
  for (const entry of source.themeWords) {
    ;(isDue(source.recordOf(entry.id), source.now) ? due : later).push(entry)
  }
  return { kind: 'theme', cards: [...shuffle(due, random), ...shuffle(later, random)].slice(0, DECK_SIZE) }
}

/**
 * How many steps smaller than the largest type a card's text is set: one when its longest word
 * has more than 9 characters, two when more than 13, so that long words stay on one line.
 */
export function textSizeStep(text: string): 0 | 1 | 2 {
  const longest = Math.max(0, ...text.split(/\s+/).map((word) => [...word].length))
  if (longest > 13) return 2
  if (longest > 9) return 1
  return 0
}
