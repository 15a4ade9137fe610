// The persisted-value binding: one key of the key-value store bound to a reactive value.
//
// We do not use @vueuse/core's useStorage here: it hands out the default object itself as the
// value (on first start and after a whole-store reset), so in-place changes silently rewrite the
// default, and a later reset "restores" the mutated object. Everything else below follows the
// same idea as useStorage, with writes made synchronously so the store is current after every
// assignment (owners that change a large record many times in a row can build the new record
// and assign it once). Owners of large records (progress, lists) ask for a shallow binding
// instead: no deep walk on each change, and one write at the end of the task however many
// changes one action makes.

import { getCurrentScope, onScopeDispose, ref, shallowRef, toRaw, watch, type Ref, type ShallowRef } from 'vue'

export interface Serializer<T> {
  read(text: string): T
  write(value: T): string
}

export const booleanSerializer: Serializer<boolean> = {
  read: (text) => text === 'true',
  write: (value) => String(value),
}

/** Thrown by a serialiser's read when the stored text does not hold a value of its type. */
export class UnreadableText extends Error {
  constructor(text: string, expected: string) {
    super(`stored text ${JSON.stringify(text.slice(0, 40))} is not ${expected}`)
    this.name = 'UnreadableText'
  }
}

export const numberSerializer: Serializer<number> = {
  read: (text) => {
    // A NaN or infinite number would spread into every computation that reads it (a NaN speech
    // rate makes every utterance fail, a NaN goal always reads as reached).
    const value = Number.parseFloat(text)
    if (!Number.isFinite(value)) throw new UnreadableText(text, 'a number')
    return value
  },
  write: (value) => String(value),
}

export const stringSerializer: Serializer<string> = {
  read: (text) => text,
  write: (value) => String(value),
}

export const jsonSerializer: Serializer<unknown> = {
  read: (text) => JSON.parse(text),
  write: (value) => JSON.stringify(value),
}

/** For object values whose default is null: an empty text reads as null. */
export function nullableJsonSerializer<T>(): Serializer<T | null> {
  return {
    read: (text) => (text === '' ? null : (JSON.parse(text) as T)),
    write: (value) => JSON.stringify(value),
  }
}

export interface PersistedOptions<T> {
  /** Replaces the serialiser chosen from the default's type. */
  serializer?: Serializer<T>
  /** A stored object is shallow-merged over the default: stored fields win, missing ones default. */
  mergeDefaults?: boolean
  /**
   * The value is held shallowly and changed only by its owner's operations, which either assign
   * a new value or change it in place and then call `triggerRef`. Nothing walks the value on a
   * change, and the write is queued to the end of the current task, so an action that changes
   * the value several times (an answer: XP, then the word's record) serialises and writes it once.
   */
  shallow?: boolean
}

function serializerFor<T>(defaultValue: T): Serializer<T> {
  switch (typeof defaultValue) {
    case 'boolean':
      return booleanSerializer as unknown as Serializer<T>
    case 'number':
      return numberSerializer as unknown as Serializer<T>
    case 'object':
      return (defaultValue === null ? stringSerializer : jsonSerializer) as unknown as Serializer<T>
    default:
      return stringSerializer as unknown as Serializer<T>
  }
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

/** A JSON text read for an object or array default must hold the same kind of value. */
function checkShape(text: string, stored: unknown, defaultValue: unknown): void {
  if (Array.isArray(defaultValue) && !Array.isArray(stored)) throw new UnreadableText(text, 'a JSON array')
  if (isPlainObject(defaultValue) && !isPlainObject(stored)) throw new UnreadableText(text, 'a JSON object')
}

function logStoreFailure(key: string, error: unknown): void {
  console.error(`[talvino] key-value store failure on "${key}"`, error)
}

export interface StoreWriteFailure {
  key: string
  error: unknown
}

/**
 * The first write the key-value store refused in this run (its quota reached, the disk full), or
 * null. The in-memory value keeps working, but the learner must know that what they do is no
 * longer kept: the layout shows it once.
 */
export const storeWriteFailure: ShallowRef<StoreWriteFailure | null> = shallowRef(null)

function reportWriteFailure(key: string, error: unknown): void {
  logStoreFailure(key, error)
  if (!storeWriteFailure.value) storeWriteFailure.value = { key, error }
}

// Shallow bindings whose write is waiting for the end of the task.
const queuedWrites = new Set<() => void>()
let flushQueued = false

/**
 * Writes every queued value now. The end of the task does it anyway; a reader of the store's
 * texts that runs in the same task as a change (a synchronisation building its snapshot) calls it
 * first.
 */
export function flushPersisted(): void {
  flushQueued = false
  const writes = [...queuedWrites]
  queuedWrites.clear()
  for (const write of writes) write()
}

let store: Storage | null | undefined

function openStore(): Storage | null {
  if (store !== undefined) return store
  try {
    store = typeof window === 'undefined' ? null : window.localStorage
  } catch (error) {
    // Some embedders refuse access to the store outright; the values then live in memory.
    logStoreFailure('*', error)
    store = null
  }
  return store
}

// Bindings open on each key, so that a write by one is seen at once by the others in this page.
const reloaders = new Map<string, Set<() => void>>()

/** Makes every open binding of the key re-read the store now. */
export function reloadPersisted(key: string): void {
  for (const reload of [...(reloaders.get(key) ?? [])]) reload()
}

export function usePersisted<T>(key: string, defaultValue: T, options: PersistedOptions<T> = {}): Ref<T> {
  const serializer = options.serializer ?? serializerFor(defaultValue)
  // Each use of the default gets its own copy, so changing the value never changes the default.
  const freshDefault = (): T => (typeof defaultValue === 'object' && defaultValue !== null ? structuredClone(defaultValue) : defaultValue)

  function read(): T {
    let text: string | null
    try {
      text = openStore()?.getItem(key) ?? null
      if (text === null) {
        const value = freshDefault()
        if (value !== null) openStore()?.setItem(key, serializer.write(value))
        return value
      }
    } catch (error) {
      logStoreFailure(key, error)
      return freshDefault()
    }
    try {
      const stored = serializer.read(text)
      if (!options.serializer) checkShape(text, stored, defaultValue)
      if (options.mergeDefaults && isPlainObject(stored) && isPlainObject(defaultValue)) {
        return { ...freshDefault(), ...stored } as T
      }
      return stored
    } catch (error) {
      // An unreadable text keeps the default for this run; it is overwritten by the next change.
      console.error(`[talvino] unreadable value under "${key}", using its default`, error)
      return freshDefault()
    }
  }

  const value = (options.shallow ? shallowRef(read()) : ref(read())) as Ref<T>

  function write(current: T): void {
    try {
      const storage = openStore()
      if (!storage) return
      if (current === null || current === undefined) {
        if (storage.getItem(key) === null) return
        storage.removeItem(key)
      } else {
        const text = serializer.write(toRaw(current))
        if (storage.getItem(key) === text) return
        storage.setItem(key, text)
      }
    } catch (error) {
      reportWriteFailure(key, error)
      return
    }
    for (const reload of reloaders.get(key) ?? []) if (reload !== reloadSelf) reload()
  }

  const writeQueued = (): void => write(value.value)
  // The value being taken from the store, while it is assigned.
  let justRead: T | undefined

  function reloadSelf(): void {
    // The stored text is newer than a change still waiting to be written: it wins, as it would
    // have had the change been written at once.
    queuedWrites.delete(writeQueued)
    justRead = read()
    try {
      value.value = justRead
    } finally {
      justRead = undefined
    }
  }

  if (options.shallow) {
    // A shallow ref's watcher also fires on triggerRef, when the owner changed it in place. What
    // was just read is not written back (a repair its owner makes of it is).
    watch(value, () => {
      if (justRead !== undefined && value.value === justRead) return
      queuedWrites.add(writeQueued)
      if (flushQueued) return
      flushQueued = true
      queueMicrotask(flushPersisted)
    }, { flush: 'sync' })
  } else {
    watch(value, write, { deep: true, flush: 'sync' })
  }

  function onStorage(event: StorageEvent): void {
    if (event.storageArea && event.storageArea !== openStore()) return
    if (event.key === null) value.value = freshDefault()
    else if (event.key === key) reloadSelf()
  }

  const siblings = reloaders.get(key) ?? new Set<() => void>()
  reloaders.set(key, siblings)
  siblings.add(reloadSelf)
  if (typeof window !== 'undefined') window.addEventListener('storage', onStorage)

  if (getCurrentScope()) {
    onScopeDispose(() => {
      // A change made just before the owner went away is still written.
      if (queuedWrites.delete(writeQueued)) write(value.value)
      siblings.delete(reloadSelf)
      if (typeof window !== 'undefined') window.removeEventListener('storage', onStorage)
    })
  }
  return value
}
