// The memory game's rules: twelve face-down cards, two per word (the word learnt and its
// translation); two cards are turned at a time, a pair stays found, a wrong pair stays visible a
// moment and turns back. The screen owns the clock and the timers.

import type { ContentEntry, ContentLang } from '../../content'
import { shuffle, type Random } from '../items'
import { cell } from '../pairCatalog'

/** Words dealt at a time. */
export const MEMORY_PAIRS = 6
/** How long a wrong pair stays visible, every card locked meanwhile. */
export const MEMORY_LOCK_MS = 900
/** Pause between the last pair and the result card. */
export const MEMORY_FINISH_MS = 700
/** The clock's step. */
export const CLOCK_STEP_MS = 1000

export interface MemoryCard {
  /** The word id followed by ":t" for the card of the language learnt, ":n" for the other. */
  id: string
  wordId: string
  side: 'target' | 'native'
  text: string
}

export interface MemoryDeal {
  cards: MemoryCard[]
  /** Face-up cards not yet paired, at most two, in the order turned. */
  open: string[]
  /** Words whose two cards are paired. */
  found: string[]
  /** Pairs of cards turned. */
  moves: number
  seconds: number
  locked: boolean
  /** Words dealt. */
  pairs: number
}

export type FlipOutcome =
  | { kind: 'ignored' }
  | { kind: 'opened'; card: MemoryCard }
  | { kind: 'pair'; card: MemoryCard; wordId: string; complete: boolean }
  | { kind: 'mismatch'; card: MemoryCard; firstWordId: string }

/** A new deal: two cards per word drawn, shuffled. */
export function newMemoryDeal(
  drawn: readonly ContentEntry[], native: ContentLang, target: ContentLang, random: Random = Math.random,
): MemoryDeal {
  const cards = drawn.flatMap((word): MemoryCard[] => [
    { id: `${word.id}:t`, wordId: word.id, side: 'target', text: cell(word, target) },
    { id: `${word.id}:n`, wordId: word.id, side: 'native', text: cell(word, native) },
  ])
  return { cards: shuffle(cards, random), open: [], found: [], moves: 0, seconds: 0, locked: false, pairs: drawn.length }
}

export function isFaceUp(deal: MemoryDeal, card: MemoryCard): boolean {
  return deal.open.includes(card.id) || deal.found.includes(card.wordId)
}

/** A click on a card; changes the deal in place and says what happened. */
export function flipCard(deal: MemoryDeal, cardId: string): FlipOutcome {
  const card = deal.cards.find((candidate) => candidate.id === cardId)
  if (!card || deal.locked || isFaceUp(deal, card)) return { kind: 'ignored' }
  deal.open.push(card.id)
  if (deal.open.length < 2) return { kind: 'opened', card }

  deal.moves += 1
  const [first, second] = deal.open.map((id) => deal.cards.find((candidate) => candidate.id === id)!)
  if (first!.wordId === second!.wordId) {
    deal.found.push(card.wordId)
    deal.open = []
    return { kind: 'pair', card, wordId: card.wordId, complete: deal.found.length === deal.pairs }
  }
  deal.locked = true
  return { kind: 'mismatch', card, firstWordId: first!.wordId }
}

/** The end of the lock after a wrong pair: both cards turn back. */
export function unlock(deal: MemoryDeal): void {
  deal.open = []
  deal.locked = false
}

/** Minutes, ":" and two-digit seconds: 75 → "1:15". */
export function clockText(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds))
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, '0')}`
}
