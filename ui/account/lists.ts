// The custom lists store: the learner's own word and sentence lists, shared by the list screens,
// the pair catalogue and the synchronisation. Operations change a list in place and every change
// is written to the key-value store at once.

import { defineStore } from 'pinia'
import { computed, watch } from 'vue'
import { KEYS } from '../shell/keys'
import { RELEASED_LANGS, type LangCode } from '../shell/languages'
import { usePersisted } from '../shell/persisted'
import {
  cleanText, DEFAULT_LIST_NAME, freshId, isComplete, MAX_LISTS, MAX_NAME_LENGTH, MAX_TEXT_LENGTH, room as roomIn,
  type CustomList, type EntryKind, type EntryPair, type ListEntry,
} from './listRules'
import { sanitiseLists } from './listSanitize'
import { customThemes, listItems } from './listThemes'

export const useLists = defineStore('lists', () => {
  /** Every list, in creation order. */
  const lists = usePersisted<CustomList[]>(KEYS.lists, [])

  // Sanitised when the store opens and whenever the whole array is replaced (another writer's
  // value arrives through the change notification); written back only when something changed.
  function keepSane(): void {
    const { lists: sane, changed } = sanitiseLists(lists.value, RELEASED_LANGS, Date.now())
    if (changed) lists.value = sane
  }
  keepSane()
  watch(lists, keepSane, { flush: 'sync' })

  /** Fewer than 50 lists exist. */
  const canCreate = computed(() => lists.value.length < MAX_LISTS)

  function byId(id: string): CustomList | undefined {
    return lists.value.find((list) => list.id === id)
  }

  // A screen may hold a list object from before the array was replaced by another writer; the
  // operations work on the list of that id as it is now, and do nothing once it is gone.
  function current(list: CustomList): CustomList | undefined {
    return byId(list.id)
  }

  /** Sets the list's time of last change to now. */
  function touch(list: CustomList): void {
    const target = current(list)
    if (target) target.updatedAt = Date.now()
  }

  /**
   * Appends a new empty list and returns it; nothing when 50 lists exist, when the two languages
   * are equal or when one is not offered (such a list would be dropped at the next start).
   */
  function create(name: string, langA: LangCode, langB: LangCode): CustomList | undefined {
    if (!canCreate.value || langA === langB) return undefined
    if (!RELEASED_LANGS.includes(langA) || !RELEASED_LANGS.includes(langB)) return undefined
    const now = Date.now()
    lists.value.push({
      id: freshId(new Set(lists.value.map((list) => list.id)), now),
      name: cleanText(name, MAX_NAME_LENGTH) || DEFAULT_LIST_NAME,
      langA,
      langB,
      words: [],
      sentences: [],
      updatedAt: now,
    })
    return lists.value[lists.value.length - 1]
  }

  function remove(id: string): void {
    const index = lists.value.findIndex((list) => list.id === id)
    if (index >= 0) lists.value.splice(index, 1)
  }

  /** Renames to the cleaned name; an empty name keeps the old one. */
  function rename(list: CustomList, name: string): void {
    const target = current(list)
    const cleaned = cleanText(name, MAX_NAME_LENGTH)
    if (!target || cleaned === '') return
    target.name = cleaned
    touch(target)
  }

  /** Entries of the kind that still fit, incomplete ones counting as taken. */
  function room(list: CustomList, kind: EntryKind): number {
    return roomIn(current(list) ?? list, kind)
  }

  // Appends the cleaned pairs that are complete while the kind has room, as one change of the
  // array, so that an import of hundreds of rows is not written to the store row by row.
  function append(list: CustomList, kind: EntryKind, pairs: readonly EntryPair[]): number {
    const target = current(list)
    if (!target) return 0
    const now = Date.now()
    const taken = new Set(target[kind].map((entry) => entry.id))
    const added: ListEntry[] = []
    for (const pair of pairs) {
      if (roomIn(target, kind) - added.length <= 0) break
      const entry = { id: '', a: cleanText(pair.a, MAX_TEXT_LENGTH[kind]), b: cleanText(pair.b, MAX_TEXT_LENGTH[kind]) }
      if (!isComplete(entry)) continue
      entry.id = freshId(taken, now)
      taken.add(entry.id)
      added.push(entry)
    }
    if (added.length === 0) return 0
    target[kind] = [...target[kind], ...added]
    touch(target)
    return added.length
  }

  /** Appends one cleaned pair; false when a side is empty or the kind is full. */
  function addEntry(list: CustomList, kind: EntryKind, a: string, b: string): boolean {
    return append(list, kind, [{ a, b }]) === 1
  }

  /** Adds the pairs in order while they fit; returns how many were added. */
  function addMany(list: CustomList, kind: EntryKind, pairs: readonly EntryPair[]): number {
    return append(list, kind, pairs)
  }

  function removeEntry(list: CustomList, kind: EntryKind, entryId: string): void {
    const target = current(list)
    const index = target ? target[kind].findIndex((entry) => entry.id === entryId) : -1
    if (!target || index < 0) return
    target[kind].splice(index, 1)
    touch(target)
  }

  /** Removes every entry of the kind. */
  function clear(list: CustomList, kind: EntryKind): void {
    const target = current(list)
    if (!target) return
    target[kind] = []
    touch(target)
  }

  /** The complete entries of a list as game content, or none when the list is gone. */
  function itemsOf(listId: string, kind: EntryKind) {
    const list = byId(listId)
    return list ? listItems(list, kind) : []
  }

  /** The lists that fit the pair, as themes for the theme pickers. */
  function themesFor(native: string, target: string) {
    return customThemes(lists.value, native, target)
  }

  return { lists, canCreate, byId, create, remove, rename, room, addEntry, addMany, removeEntry, clear, touch, itemsOf, themesFor }
})
