// The persisted-value binding: one key of the key-value store bound to a reactive value.
//
// We do not use @vueuse/core's useStorage here: it hands out the default object itself as the
// value (on first start and after a whole-store reset), so in-place changes silently rewrite the
// default, and a later reset "restores" the mutated object. Everything else below follows the
// same idea as useStorage, with writes made synchronously so the store is current after every
// assignment (owners that change a large record many times in a row can build the new record
// and assign it once).

import { getCurrentScope, onScopeDispose, ref, toRaw, watch, type Ref } from 'vue'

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

  const value = ref(read()) as Ref<T>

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
      logStoreFailure(key, error)
      return
    }
    for (const reload of reloaders.get(key) ?? []) if (reload !== reloadSelf) reload()
  }

  function reloadSelf(): void {
    value.value = read()
  }

  watch(value, write, { deep: true, flush: 'sync' })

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
      siblings.delete(reloadSelf)
      if (typeof window !== 'undefined') window.removeEventListener('storage', onStorage)
    })
  }
  return value
}
