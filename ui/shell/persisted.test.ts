import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { effectScope, triggerRef, type EffectScope } from 'vue'
import { flushPersisted, nullableJsonSerializer, storeWriteFailure, usePersisted, type PersistedOptions } from './persisted'

let scope: EffectScope

beforeEach(() => {
  localStorage.clear()
  scope = effectScope()
})

afterEach(() => {
  scope.stop()
  vi.restoreAllMocks()
})

function bind<T>(key: string, defaultValue: T, options?: PersistedOptions<T>) {
  return scope.run(() => usePersisted(key, defaultValue, options))!
}

function notify(key: string | null): void {
  window.dispatchEvent(new StorageEvent('storage', { key, storageArea: localStorage }))
}

describe('reading', () => {
  it.each([
    { default: true, stored: 'false', read: false },
    { default: false, stored: 'true', read: true },
    { default: true, stored: 'TRUE', read: false },
    { default: true, stored: '1', read: false },
    { default: 0.9, stored: '0.75', read: 0.75 },
    { default: 50, stored: '100', read: 100 },
    { default: 'f', stored: 'm', read: 'm' },
    { default: { a: 1 }, stored: '{"b":2}', read: { b: 2 } },
    { default: [] as number[], stored: '[1,2]', read: [1, 2] },
    { default: null, stored: '{"x":1}', read: '{"x":1}' },
  ])('chooses the serialiser from the default $default and reads "$stored"', ({ default: value, stored, read }) => {
    localStorage.setItem('talvino.k', stored)
    expect(bind<unknown>('talvino.k', value).value).toEqual(read)
  })

  it.each([
    { default: true, written: 'true' },
    { default: 0.9, written: '0.9' },
    { default: 'auto', written: 'auto' },
    { default: '', written: '' },
    { default: { enabled: false, hour: 18 }, written: '{"enabled":false,"hour":18}' },
    { default: [], written: '[]' },
    { default: null, written: null },
  ])('writes the default $default on first read of an absent key', ({ default: value, written }) => {
    const bound = bind<unknown>('talvino.k', value)
    expect(bound.value).toEqual(value)
    expect(localStorage.getItem('talvino.k')).toBe(written)
  })

  it('merges a stored object over the default only when asked', () => {
    localStorage.setItem('talvino.k', '{"hour":7,"extra":true}')
    const defaults = { enabled: false, hour: 18, minute: 0 }
    expect(bind('talvino.k', defaults, { mergeDefaults: true }).value).toEqual({ enabled: false, hour: 7, minute: 0, extra: true })
    expect(bind('talvino.k', defaults).value).toEqual({ hour: 7, extra: true })
  })

  it('keeps the default, and logs, when the stored text cannot be parsed', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    localStorage.setItem('talvino.k', '{not json')
    expect(bind('talvino.k', { a: 1 }).value).toEqual({ a: 1 })
    expect(error).toHaveBeenCalled()
    expect(localStorage.getItem('talvino.k')).toBe('{not json')
  })

  // Every typed key of the store, with texts that do not hold a value of its type.
  const numberKeys = [
    ['talvino.rate', 0.9],
    ['talvino.goal', 50],
    ['talvino.sync.version', 0],
    ['talvino.sync.at', 0],
    ['talvino.usage.v', 0],
  ] as const
  const objectKeys = [
    ['talvino.progress', { xp: 0, words: {} }, true],
    ['talvino.reminder', { enabled: false, hour: 18, minute: 0, lastNotifiedDay: '' }, true],
    ['talvino.verbs', {}, false],
    ['talvino.web.resources.v2', {}, false],
  ] as const
  const unreadable = [
    ...numberKeys.flatMap(([key, value]) =>
      ['abc', '', ' ', 'NaN', 'Infinity', '-Infinity', '1e999'].map((text) => ({ key, value: value as unknown, merge: false, text })),
    ),
    ...objectKeys.flatMap(([key, value, merge]) =>
      ['{not json', '', 'null', '[]', '[1]', '5', '"text"', 'true'].map((text) => ({ key, value: value as unknown, merge, text })),
    ),
    ...['{not json', '', 'null', '{}', '{"0":1}', '5', '"a"'].map((text) => ({ key: 'talvino.lists', value: [] as unknown, merge: false, text })),
  ]

  it.each(unreadable)('keeps the default of $key, and logs, when it holds "$text"', ({ key, value, merge, text }) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    localStorage.setItem(key, text)
    expect(bind<unknown>(key, value, { mergeDefaults: merge }).value).toEqual(value)
    expect(error).toHaveBeenCalledOnce()
    expect(String(error.mock.calls[0])).toContain(key)
    // The text stays as it was until the learner changes the value.
    expect(localStorage.getItem(key)).toBe(text)
  })

  it.each([
    { stored: '0.75', read: 0.75 },
    { stored: '-3', read: -3 },
    { stored: '1e3', read: 1000 },
    { stored: ' 2.5', read: 2.5 },
  ])('still reads the number "$stored"', ({ stored, read }) => {
    localStorage.setItem('talvino.goal', stored)
    expect(bind('talvino.goal', 50).value).toBe(read)
  })

  it('re-reads an unreadable text announced by another writer as the default', () => {
    vi.spyOn(console, 'error').mockImplementation(() => {})
    const rate = bind('talvino.rate', 0.9)
    rate.value = 1.1
    localStorage.setItem('talvino.rate', 'abc')
    notify('talvino.rate')
    expect(rate.value).toBe(0.9)
  })

  it('reads an empty text as null with the nullable JSON serialiser of an owner', () => {
    localStorage.setItem('talvino.a', '')
    localStorage.setItem('talvino.b', '{"level":"B1"}')
    expect(bind('talvino.a', null, { serializer: nullableJsonSerializer<{ level: string }>() }).value).toBeNull()
    expect(bind('talvino.b', null, { serializer: nullableJsonSerializer<{ level: string }>() }).value).toEqual({ level: 'B1' })
  })
})

describe('writing', () => {
  it('writes each change at once, deep changes included', () => {
    const record = bind('talvino.k', { words: {} as Record<string, number>, days: [] as string[] })
    record.value.days.push('2026-12-15')
    expect(JSON.parse(localStorage.getItem('talvino.k')!)).toEqual({ words: {}, days: ['2026-12-15'] })
    record.value.words['en:chat'] = 3
    expect(JSON.parse(localStorage.getItem('talvino.k')!).words).toEqual({ 'en:chat': 3 })
  })

  it('skips the write when the text would not change', () => {
    const rate = bind('talvino.rate', 0.9)
    const setItem = vi.spyOn(localStorage, 'setItem')
    rate.value = 0.9
    rate.value = 0.95
    rate.value = 0.95
    expect(setItem.mock.calls).toEqual([['talvino.rate', '0.95']])
  })

  it('removes the key when the value becomes null', () => {
    const token = bind<string | null>('talvino.account.token', null)
    token.value = 'abc'
    expect(localStorage.getItem('talvino.account.token')).toBe('abc')
    token.value = null
    expect(localStorage.getItem('talvino.account.token')).toBeNull()
  })

  it('never changes the default through the value', () => {
    const defaults = { list: [] as number[] }
    const bound = bind('talvino.k', defaults)
    bound.value.list.push(1)
    expect(defaults).toEqual({ list: [] })
    notify(null)
    expect(bound.value).toEqual({ list: [] })
    bound.value.list.push(2)
    notify(null)
    expect(bound.value).toEqual({ list: [] })
  })

  it('keeps working in memory when the store refuses writes', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    const goal = bind('talvino.goal', 50)
    vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError')
    })
    goal.value = 200
    expect(goal.value).toBe(200)
    expect(error).toHaveBeenCalled()
    expect(localStorage.getItem('talvino.goal')).toBe('50')
  })

  it('starts from the default when the store cannot be read', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    vi.spyOn(localStorage, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError')
    })
    const sound = bind('talvino.sound', true)
    expect(sound.value).toBe(true)
    expect(error).toHaveBeenCalled()
    sound.value = false
    expect(sound.value).toBe(false)
  })
})

describe('change notifications', () => {
  it('re-reads its key when another writer announces it', () => {
    const lists = bind('talvino.lists', [] as string[])
    localStorage.setItem('talvino.lists', '["a","b"]')
    notify('talvino.other')
    expect(lists.value).toEqual([])
    notify('talvino.lists')
    expect(lists.value).toEqual(['a', 'b'])
  })

  it('takes the default, and writes it, when the announced key was removed', () => {
    const goal = bind('talvino.goal', 50)
    goal.value = 300
    localStorage.removeItem('talvino.goal')
    notify('talvino.goal')
    expect(goal.value).toBe(50)
    expect(localStorage.getItem('talvino.goal')).toBe('50')
  })

  it('resets to the default on a notification without key', () => {
    const native = bind('talvino.native', 'fr')
    native.value = 'de'
    localStorage.clear()
    notify(null)
    expect(native.value).toBe('fr')
  })

  it('lets a second binding of the same key pick up a change', () => {
    const first = bind('talvino.voice', 'f')
    const second = bind('talvino.voice', 'f')
    first.value = 'm'
    expect(second.value).toBe('m')

    // Another writer (the synchronisation) writes the store, then announces the key.
    localStorage.setItem('talvino.voice', 'f')
    notify('talvino.voice')
    expect([first.value, second.value]).toEqual(['f', 'f'])
  })

  it('stops listening when its owner goes away', () => {
    const goal = bind('talvino.goal', 50)
    scope.stop()
    localStorage.setItem('talvino.goal', '500')
    notify('talvino.goal')
    expect(goal.value).toBe(50)
  })
})

describe('shallow bindings', () => {
  it('writes the changes of one task once, at its end, including changes made in place', async () => {
    const record = bind('talvino.k', { n: 0, words: {} as Record<string, number> }, { shallow: true })
    await Promise.resolve()
    const setItem = vi.spyOn(localStorage, 'setItem')
    record.value = { ...record.value, n: 1 }
    record.value.words.a = 1
    triggerRef(record)
    expect(setItem).not.toHaveBeenCalled()
    await Promise.resolve()
    expect(setItem.mock.calls).toEqual([['talvino.k', '{"n":1,"words":{"a":1}}']])
  })

  it('writes at once when asked, and when its owner goes away', () => {
    const a = bind('talvino.a', [] as number[], { shallow: true })
    a.value = [1]
    flushPersisted()
    expect(localStorage.getItem('talvino.a')).toBe('[1]')
    a.value = [1, 2]
    scope.stop()
    expect(localStorage.getItem('talvino.a')).toBe('[1,2]')
  })

  it('does not write back what it just read from another writer', async () => {
    const list = bind('talvino.k', [] as string[], { shallow: true })
    await Promise.resolve()
    localStorage.setItem('talvino.k', '["x"]')
    const setItem = vi.spyOn(localStorage, 'setItem')
    notify('talvino.k')
    await Promise.resolve()
    expect(list.value).toEqual(['x'])
    expect(setItem).not.toHaveBeenCalled()
  })
})

describe('a refused write', () => {
  beforeEach(() => {
    storeWriteFailure.value = null
  })

  it('is reported once for the learner, with the first key refused', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {})
    const goal = bind('talvino.goal', 50)
    const record = bind('talvino.progress', { xp: 0 }, { shallow: true })
    expect(storeWriteFailure.value).toBeNull()
    vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError')
    })
    record.value = { xp: 10 }
    await Promise.resolve()
    goal.value = 100
    expect(storeWriteFailure.value).toMatchObject({ key: 'talvino.progress' })
    expect((storeWriteFailure.value!.error as DOMException).name).toBe('QuotaExceededError')
    expect(record.value).toEqual({ xp: 10 })
  })
})
