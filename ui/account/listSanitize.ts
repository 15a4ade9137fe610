// Sanitising the stored lists. The stored array comes from this store, from an older release or
// from another device through the synchronisation, so nothing in it is trusted: what cannot be a
// list is dropped, what is too long is cut, and missing or repeated identifiers are renewed.

import type { LangCode } from '../shell/languages'
import {
  cut, DEFAULT_LIST_NAME, freshId, MAX_ENTRIES, MAX_ID_LENGTH, MAX_LISTS, MAX_NAME_LENGTH, MAX_TEXT_LENGTH,
  type CustomList, type EntryKind, type ListEntry, type RandomSource,
} from './listRules'

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

function text(value: unknown): string {
  return typeof value === 'string' ? value : ''
}

/** An identifier cut to 24 characters, renewed when empty or already taken. */
function uniqueId(value: unknown, taken: Set<string>, now: number, random: RandomSource): string {
  let id = cut(text(value), MAX_ID_LENGTH)
  if (id === '' || taken.has(id)) id = freshId(taken, now, random)
  taken.add(id)
  return id
}

function sanitiseEntries(value: unknown, kind: EntryKind, now: number, random: RandomSource): ListEntry[] {
  if (!Array.isArray(value)) return []
  const taken = new Set<string>()
  const limit = MAX_TEXT_LENGTH[kind]
  return value
    .slice(0, MAX_ENTRIES[kind])
    .filter(isObject)
    .map((entry) => ({
      id: uniqueId(entry.id, taken, now, random),
      a: cut(text(entry.a), limit),
      b: cut(text(entry.b), limit),
    }))
}

/** The lists a stored value holds, and whether anything had to change to get them. */
export function sanitiseLists(
  value: unknown,
  released: readonly LangCode[],
  now: number,
  random: RandomSource = Math.random,
): { lists: CustomList[]; changed: boolean } {
  const isReleased = (code: unknown): code is LangCode => released.includes(code as LangCode)
  const taken = new Set<string>()
  const lists: CustomList[] = []
  for (const list of Array.isArray(value) ? value.slice(0, MAX_LISTS) : []) {
    if (!isObject(list)) continue
    const { langA, langB } = list
    if (!isReleased(langA) || !isReleased(langB) || langA === langB) continue
    lists.push({
      id: uniqueId(list.id, taken, now, random),
      name: cut(text(list.name), MAX_NAME_LENGTH) || DEFAULT_LIST_NAME,
      langA,
      langB,
      words: sanitiseEntries(list.words, 'words', now, random),
      sentences: sanitiseEntries(list.sentences, 'sentences', now, random),
      updatedAt: typeof list.updatedAt === 'number' ? list.updatedAt : now,
    })
  }
  return { lists, changed: JSON.stringify(lists) !== JSON.stringify(value) }
}
