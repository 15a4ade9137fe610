// The learner's own lists of word and sentence pairs: their shape, limits and the small rules
// every screen and the store share (cleaning typed text, new identifiers, room, duplicates).
// Pure; the store in lists.ts keeps the lists themselves.

import { wordKey } from '../games/answers/text'
import type { LangCode } from '../shell/languages'

export type EntryKind = 'words' | 'sentences'

export const ENTRY_KINDS: readonly EntryKind[] = ['words', 'sentences']

// Lists and entries are never changed in place: the store replaces a changed list (and a changed
// entry) by a new object, so that a screen showing one sees the change, and nothing outside the
// store can change one without the store writing it.

/** One pair: `a` in the list's `langA`, `b` in its `langB`. */
export interface ListEntry {
  /** Unique within its array, at most 24 characters. */
  readonly id: string
  readonly a: string
  readonly b: string
}

export interface CustomList {
  /** At most 24 characters. */
  readonly id: string
  /** At most 40 characters; "Ma liste" when nothing was typed. */
  readonly name: string
  /** The language the learner knows. */
  readonly langA: LangCode
  /** The language learnt with the list; never equal to `langA`. */
  readonly langB: LangCode
  readonly words: readonly ListEntry[]
  readonly sentences: readonly ListEntry[]
  /** Milliseconds since the epoch of the last change. */
  readonly updatedAt: number
}

/** A pair as typed or imported, before it becomes an entry. */
export interface EntryPair {
  a: string
  b: string
}

export const MAX_LISTS = 50
export const MAX_NAME_LENGTH = 40
export const MAX_ID_LENGTH = 24
export const MAX_ENTRIES: Readonly<Record<EntryKind, number>> = { words: 500, sentences: 300 }
export const MAX_TEXT_LENGTH: Readonly<Record<EntryKind, number>> = { words: 80, sentences: 200 }
export const DEFAULT_LIST_NAME = 'Ma liste'

/** The first `max` characters of a text (whole characters: an emoji is never split in two). */
export function cut(text: string, max: number): string {
  const characters = Array.from(text)
  return characters.length <= max ? text : characters.slice(0, max).join('')
}

/** A typed or imported text: white space collapsed, ends trimmed, cut to `max` characters. */
export function cleanText(text: string, max: number): string {
  return cut(text.replace(/\s+/g, ' ').trim(), max)
}

export type RandomSource = () => number

/** Six random base-36 characters and the last four base-36 digits of the time in milliseconds. */
export function newId(now: number, random: RandomSource = Math.random): string {
  let id = ''
  for (let i = 0; i < 6; i++) id += Math.floor(random() * 36).toString(36)
  return id + now.toString(36).slice(-4)
}

/** A new identifier that none of `taken` already uses. */
export function freshId(taken: ReadonlySet<string>, now: number, random: RandomSource = Math.random): string {
  let id = newId(now, random)
  while (taken.has(id)) id = newId(now, random)
  return id
}

/** Complete entries have both sides filled; the others wait in the editor. */
export function isComplete(entry: ListEntry): boolean {
  return entry.a.trim() !== '' && entry.b.trim() !== ''
}

export function completeEntries(list: CustomList, kind: EntryKind): ListEntry[] {
  return list[kind].filter(isComplete)
}

/** How many more entries of the kind fit, incomplete ones counting as taken. */
export function room(list: CustomList, kind: EntryKind): number {
  return MAX_ENTRIES[kind] - list[kind].length
}

/**
 * For each entry, whether it repeats an earlier one: its `a` side has the word key of an earlier
 * `a` side, or its `b` side that of an earlier `b` side ("Chat" and "le chat" repeat "chat").
 */
export function duplicateFlags(entries: readonly ListEntry[]): boolean[] {
  const seenA = new Set<string>()
  const seenB = new Set<string>()
  return entries.map((entry) => {
    const keyA = wordKey(entry.a)
    const keyB = wordKey(entry.b)
    const duplicate = (keyA !== '' && seenA.has(keyA)) || (keyB !== '' && seenB.has(keyB))
    if (keyA !== '') seenA.add(keyA)
    if (keyB !== '') seenB.add(keyB)
    return duplicate
  })
}
