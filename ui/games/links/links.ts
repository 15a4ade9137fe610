// The matching game's rules: six words of the language learnt on the left, their translations in
// another order on the right; a click selects a word, a click on the other side links the pair.
// The screen owns the timers (the wrong flash, the pause before the result) and the drawing.

import type { ContentEntry } from '../../content'
import { shuffle, type Random } from '../items'

/** Words dealt at a time. */
export const LINK_PAIRS = 6
/** How long a wrong link stays shown, clicks ignored meanwhile. */
export const WRONG_FLASH_MS = 450
/** Pause between the last link and the result card, so the last line can be seen. */
export const LINKS_FINISH_MS = 700

export type Side = 'left' | 'right'

export interface LinksDeal {
  /** The drawn words in draw order. */
  left: ContentEntry[]
  /** The same words in another order. */
  right: ContentEntry[]
  /** Ids of the words linked, in linking order. */
  matched: string[]
  selection: { side: Side; id: string } | null
  /** The last wrong link while it is shown: left word id, right word id. */
  wrong: { left: string; right: string } | null
  /** Wrong links in this deal. */
  errors: number
}

export type LinkOutcome =
  | { kind: 'ignored' }
  | { kind: 'selected' }
  | { kind: 'right'; id: string; complete: boolean }
  | { kind: 'wrong'; left: string; right: string }

/** A new deal from the words drawn (already distinct). */
export function newLinksDeal(drawn: readonly ContentEntry[], random: Random = Math.random): LinksDeal {
  return { left: [...drawn], right: shuffle(drawn, random), matched: [], selection: null, wrong: null, errors: 0 }
}

/** Whether a click on this word is taken at all (the screen speaks only then). */
export function acceptsClick(deal: LinksDeal, id: string): boolean {
  return deal.wrong === null && !deal.matched.includes(id)
}

/**
 * A click on a word of one side; changes the deal in place and says what happened. A selection
 * on the same side moves; either side may be chosen first, the pair is judged the same way.
 */
export function clickWord(deal: LinksDeal, side: Side, id: string): LinkOutcome {
  if (!acceptsClick(deal, id)) return { kind: 'ignored' }
  const selection = deal.selection
  if (selection === null || selection.side === side) {
    deal.selection = { side, id }
    return { kind: 'selected' }
  }
  deal.selection = null
  const left = side === 'left' ? id : selection.id
  const right = side === 'right' ? id : selection.id
  if (left === right) {
    deal.matched.push(id)
    return { kind: 'right', id, complete: deal.matched.length === deal.left.length }
  }
  deal.errors += 1
  deal.wrong = { left, right }
  return { kind: 'wrong', left, right }
}

/** The part of a box the lines need; a DOMRect fits. */
export interface Box {
  left: number
  top: number
  right: number
  height: number
}

export interface LinkLine {
  id: string
  x1: number
  y1: number
  x2: number
  y2: number
}

/**
 * A matched word's line: from the middle of the right edge of its left button to the middle of
 * the left edge of its right button, relative to the area holding both columns.
 */
export function linkLine(id: string, leftButton: Box, rightButton: Box, area: Pick<Box, 'left' | 'top'>): LinkLine {
  return {
    id,
    x1: leftButton.right - area.left,
    y1: leftButton.top + leftButton.height / 2 - area.top,
    x2: rightButton.left - area.left,
    y2: rightButton.top + rightButton.height / 2 - area.top,
  }
}
