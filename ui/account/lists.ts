// The custom lists store: the learner's own word and sentence lists, shared by the list screens,
// the pair catalogue and the synchronisation. Every change goes through an operation here, which
// replaces the changed list by a new object (so a screen showing it is redrawn) and has the whole
// array written to the key-value store at the end of the action.

import { defineStore } from 'pinia'
import { computed, watch, type ShallowRef } from 'vue'
import { KEYS } from '../shell/keys'
import { RELEASED_LANGS, type LangCode } from '../shell/languages'
import { usePersisted } from '../shell/persisted'
import {
  cleanText, cut, DEFAULT_LIST_NAME, freshId, isComplete, MAX_LISTS, MAX_NAME_LENGTH, MAX_TEXT_LENGTH, room as roomIn,
  type CustomList, type EntryKind, type EntryPair, type ListEntry,
} from './listRules'
import { sanitiseLists } from './listSanitize'
import { customThemes, listItems } from './listThemes'

export const useLists = defineStore('lists', () => {
  /** Every list, in creation order. */
  const lists = usePersisted<readonly CustomList[]>(KEYS.lists, [], { shallow: true }) as ShallowRef<readonly CustomList[]>

  // Sanitised when the store opens and whenever the whole array is replaced by another writer
  // (its value arrives through the change notification); written back only when something
  // changed. Arrays built by the operations below are sound already.
  let checked: readonly CustomList[] | null = null
  function keepSane(): void {
    if (lists.value === checked) return
    const { lists: sane, changed } = sanitiseLists(lists.value, RELEASED_LANGS, Date.now())
    checked = changed ? sane : lists.value
    if (changed) lists.value = sane
  }
  keepSane()
  watch(lists, keepSane, { flush: 'sync' })

  function replaceAll(next: readonly CustomList[]): void {
    checked = next
    lists.value = next
  }

  /** Fewer than 50 lists exist. */
  const canCreate = computed(() => lists.value.length < MAX_LISTS)

  function byId(id: string): CustomList | undefined {
    return lists.value.find((list) => list.id === id)
  }

  // A screen may hold a list object from before a change; the operations work on the list of
  // that id as it is now, and do nothing once it is gone. The changed list is dated now.
  function update(list: Pick<CustomList, 'id'>, change: (current: CustomList) => Partial<CustomList> | null): void {
    const index = lists.value.findIndex((candidate) => candidate.id === list.id)
    if (index < 0) return
    const changes = change(lists.value[index])
    if (!changes) return
    const next = [...lists.value]
    next[index] = { ...lists.value[index], ...changes, updatedAt: Date.now() }
    replaceAll(next)
  }

  /** Sets the list's time of last change to now. */
  function touch(list: Pick<CustomList, 'id'>): void {
    update(list, () => ({}))
  }

  /**
   * Appends a new empty list and returns it; nothing when 50 lists exist, when the two languages
   * are equal or when one is not offered (such a list would be dropped at the next start).
   */
  function create(name: string, langA: LangCode, langB: LangCode): CustomList | undefined {
    if (!canCreate.value || langA === langB) return undefined
    if (!RELEASED_LANGS.includes(langA) || !RELEASED_LANGS.includes(langB)) return undefined
    const now = Date.now()
    const list: CustomList = {
      id: freshId(new Set(lists.value.map((candidate) => candidate.id)), now),
      name: cleanText(name, MAX_NAME_LENGTH) || DEFAULT_LIST_NAME,
      langA,
      langB,
      words: [],
      sentences: [],
      updatedAt: now,
    }
    replaceAll([...lists.value, list])
    return list
  }

  function remove(id: string): void {
    if (byId(id)) replaceAll(lists.value.filter((list) => list.id !== id))
  }

  /** Renames to the cleaned name; an empty name keeps the old one. */
  function rename(list: Pick<CustomList, 'id'>, name: string): void {
    const cleaned = cleanText(name, MAX_NAME_LENGTH)
    if (cleaned !== '') update(list, () => ({ name: cleaned }))
  }

  /** Entries of the kind that still fit, incomplete ones counting as taken. */
  function room(list: CustomList, kind: EntryKind): number {
    return roomIn(byId(list.id) ?? list, kind)
  }

  // Appends the cleaned pairs that are complete while the kind has room, as one change of the
  // list, so that an import of hundreds of rows is written once.
  function append(list: Pick<CustomList, 'id'>, kind: EntryKind, pairs: readonly EntryPair[]): number {
    let count = 0
    update(list, (current) => {
      const now = Date.now()
      const taken = new Set(current[kind].map((entry) => entry.id))
      const added: ListEntry[] = []
      for (const pair of pairs) {
        if (roomIn(current, kind) - added.length <= 0) break
        const a = cleanText(pair.a, MAX_TEXT_LENGTH[kind])
        const b = cleanText(pair.b, MAX_TEXT_LENGTH[kind])
        if (!isComplete({ id: '', a, b })) continue
        const id = freshId(taken, now)
        taken.add(id)
        added.push({ id, a, b })
      }
      count = added.length
      return count === 0 ? null : { [kind]: [...current[kind], ...added] }
    })
    return count
  }

  /** Appends one cleaned pair; false when a side is empty or the kind is full. */
  function addEntry(list: Pick<CustomList, 'id'>, kind: EntryKind, a: string, b: string): boolean {
    return append(list, kind, [{ a, b }]) === 1
  }

  /** Adds the pairs in order while they fit; returns how many were added. */
  function addMany(list: Pick<CustomList, 'id'>, kind: EntryKind, pairs: readonly EntryPair[]): number {
    return append(list, kind, pairs)
  }

  /**
   * Changes one side of an entry as the learner types it: cut to the kind's limit but not cleaned
   * (a space typed between two words must stay), so the entry may become incomplete.
   */
  function editEntry(list: Pick<CustomList, 'id'>, kind: EntryKind, entryId: string, side: 'a' | 'b', text: string): void {
    const value = cut(text, MAX_TEXT_LENGTH[kind])
    update(list, (current) => {
      const index = current[kind].findIndex((entry) => entry.id === entryId)
      if (index < 0 || current[kind][index][side] === value) return null
      const entries = [...current[kind]]
      entries[index] = { ...entries[index], [side]: value }
      return { [kind]: entries }
    })
  }

  function removeEntry(list: Pick<CustomList, 'id'>, kind: EntryKind, entryId: string): void {
    update(list, (current) => {
      const entries = current[kind].filter((entry) => entry.id !== entryId)
      return entries.length === current[kind].length ? null : { [kind]: entries }
    })
  }

  /** Removes every entry of the kind. */
  function clear(list: Pick<CustomList, 'id'>, kind: EntryKind): void {
    update(list, () => ({ [kind]: [] }))
  }

  /**
   * Takes every list from elsewhere (the account's copy): cleaned like lists read from the
   * key-value store, written once at the end of the task.
   */
  function adopt(next: unknown): void {
    lists.value = Array.isArray(next) ? (next as CustomList[]) : []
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

  return {
    lists, canCreate, byId, create, remove, rename, room, addEntry, addMany, editEntry, removeEntry, clear, touch,
    itemsOf, themesFor, adopt,
  }
})
