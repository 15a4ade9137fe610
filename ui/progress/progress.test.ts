import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { KEYS } from '../shell/keys'
import { useProgress } from './progress'
import { emptyProgress, type ProgressRecord } from './record'
import { DAY_MS } from './srs'

// December 2026 in local time: the 7th is a Monday.
const at = (day: number, hour = 10) => new Date(2026, 11, day, hour).getTime()

let pinias: Pinia[] = []

/** Opens the page: a fresh set of stores over whatever the key-value store holds. */
function openPage() {
  const pinia = createPinia()
  pinias.push(pinia)
  setActivePinia(pinia)
  return useProgress()
}

/** The stored record once the changes of the current task are written. */
async function stored(): Promise<ProgressRecord> {
  await Promise.resolve()
  return JSON.parse(localStorage.getItem(KEYS.progress) ?? 'null') as ProgressRecord
}

function notify(key: string): void {
  window.dispatchEvent(new StorageEvent('storage', { key, storageArea: localStorage }))
}

beforeEach(() => {
  localStorage.clear()
  vi.useFakeTimers({ now: at(7) })
})

afterEach(() => {
  for (const pinia of pinias) disposePinia(pinia)
  pinias = []
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('the progress store', () => {
  it('starts empty and writes the empty record', async () => {
    const progress = openPage()
    expect(progress.state).toEqual(emptyProgress())
    expect(progress.level).toBe(1)
    expect(progress.streak).toBe(0)
    expect((await stored())).toEqual(emptyProgress())
  })

  it('merges the defaults into an older record that lacks fields', async () => {
    localStorage.setItem(KEYS.progress, '{"xp":120,"streak":3,"lastDay":"2026-12-06"}')
    const progress = openPage()
    expect(progress.state).toEqual({ ...emptyProgress(), xp: 120, streak: 3, lastDay: '2026-12-06' })
    expect(progress.streak).toBe(3)
    expect(progress.level).toBe(2)
    progress.recordAnswer('en', 'couleurs.red', true)
    expect((await stored()).words['en:couleurs.red']).toMatchObject({ box: 1 })
  })

  it('plays the week through the store: streak, today, chart', async () => {
    const progress = openPage()
    progress.addXp(10)
    vi.setSystemTime(at(8))
    progress.addXp(30)
    expect(progress.streak).toBe(2)
    expect(progress.todayXp).toBe(30)

    // Thursday, with the window left open since Tuesday: the date turns on its own.
    vi.setSystemTime(at(10, 8))
    vi.advanceTimersByTime(60_000)
    expect(progress.streak).toBe(0)
    expect(progress.todayXp).toBe(0)
    expect(progress.state.streak).toBe(2)

    progress.addXp(0)
    expect(progress.state.lastDay).toBe('2026-12-08')
    progress.addXp(10)
    expect(progress.streak).toBe(1)
    expect(progress.state.bestStreak).toBe(2)
    expect(progress.last7Days().map((day) => day.xp)).toEqual([0, 0, 0, 10, 30, 0, 10])
    expect((await stored())).toEqual(progress.state)
  })

  it('records answers per word and target language, and counts mastered and seen words', async () => {
    const progress = openPage()
    for (let i = 0; i < 4; i++) progress.recordAnswer('en', 'couleurs.red', true)
    progress.recordAnswer('en', 'couleurs.blue', false)
    progress.recordAnswer('de', 'couleurs.red', true)

    expect(progress.wordProgress('en', 'couleurs.red')).toEqual({ box: 4, due: at(7) + 8 * DAY_MS, seen: 4, correct: 4 })
    expect(progress.wordProgress('de', 'couleurs.red')).toMatchObject({ box: 1 })
    expect(progress.wordProgress('en', 'couleurs.green')).toEqual({ box: 0, due: 0, seen: 0, correct: 0 })
    const ids = ['couleurs.red', 'couleurs.blue', 'couleurs.green']
    expect(progress.masteredIn('en', ids)).toBe(1)
    expect(progress.seenIn('en', ids)).toBe(2)
    expect(progress.seenIn('de', ids)).toBe(1)
    expect((await stored()).words['en:couleurs.blue']).toEqual({ box: 0, due: at(7), seen: 1, correct: 0 })
  })

  it('stores finished sessions with their time, keeping the newest 100', async () => {
    const progress = openPage()
    for (let i = 1; i <= 101; i++) {
      vi.setSystemTime(at(7) + i)
      progress.finishSession({ game: 'dictee', lang: 'it', score: i, total: 10, xp: 20 })
    }
    expect((await stored()).sessions).toHaveLength(100)
    expect((await stored()).sessions[0]).toEqual({ game: 'dictee', lang: 'it', score: 101, total: 10, xp: 20, at: at(7) + 101 })
    expect((await stored()).sessions[99].score).toBe(2)
  })

  it('resets to the empty record', async () => {
    const progress = openPage()
    progress.addXp(50)
    progress.recordAnswer('en', 'x', true)
    progress.reset()
    expect(progress.state).toEqual(emptyProgress())
    expect((await stored())).toEqual(emptyProgress())
  })
})

describe('persistence', () => {
  it('writes one answer once, at the end of the task, as the plain JSON document', async () => {
    const progress = openPage()
    progress.recordAnswer('en', 'couleurs.red', true)
    await Promise.resolve()
    const setItem = vi.spyOn(localStorage, 'setItem')

    // One right answer, as a game session gives it: XP, then the word's record.
    progress.addXp(10)
    progress.recordAnswer('en', 'couleurs.red', true)
    expect(setItem).not.toHaveBeenCalled()
    await Promise.resolve()
    expect(setItem).toHaveBeenCalledOnce()
    expect(setItem.mock.calls[0][0]).toBe(KEYS.progress)
    expect(setItem.mock.calls[0][1]).toBe(JSON.stringify(progress.state))
    expect(await stored()).toMatchObject({ xp: 10, words: { 'en:couleurs.red': { box: 2, seen: 2 } } })
  })

  it('lets the text announced by another writer win over a change not yet written', async () => {
    const progress = openPage()
    progress.addXp(10)
    const merged: ProgressRecord = { ...emptyProgress(), xp: 500 }
    localStorage.setItem(KEYS.progress, JSON.stringify(merged))
    notify(KEYS.progress)
    expect(progress.state.xp).toBe(500)
    expect(await stored()).toEqual(merged)
  })

  it('drops word records that are not objects of numbers, and keeps the sound ones', async () => {
    const sound = { box: 2, due: at(6), seen: 3, correct: 2 }
    const words = {
      'en:a': sound,
      'en:b': null,
      'en:c': 'box 2',
      'en:d': { box: 1, due: 'tomorrow', seen: 1, correct: 1 },
      'en:e': { box: 1, due: at(6), seen: 1 },
      'en:f': [1, 2, 3, 4],
    }
    localStorage.setItem(KEYS.progress, JSON.stringify({ ...emptyProgress(), xp: 20, words }))
    const progress = openPage()
    expect(progress.state.words).toEqual({ 'en:a': sound })
    expect(progress.seenIn('en', ['a', 'b', 'c', 'd', 'e', 'f'])).toBe(1)

    // The same from another device, arriving while the page is open.
    progress.recordAnswer('en', 'g', true)
    localStorage.setItem(KEYS.progress, JSON.stringify({ ...emptyProgress(), words: { ...words, 'en:g': { box: 'x' } } }))
    notify(KEYS.progress)
    expect(Object.keys(progress.state.words)).toEqual(['en:a'])
    progress.recordAnswer('en', 'a', false)
    expect(Object.keys((await stored()).words)).toEqual(['en:a'])
  })

  it('survives a reload of the page with its data intact', async () => {
    const before = openPage()
    before.addXp(40)
    before.recordAnswer('nl', 'bases.hello', true)
    before.finishSession({ game: 'cartes', lang: 'nl', score: 4, total: 4, xp: 50 })
    const record = JSON.parse(JSON.stringify(before.state)) as ProgressRecord
    await Promise.resolve() // the page goes away in a later task than the learner's action

    const after = openPage()
    expect(after).not.toBe(before)
    expect(after.state).toEqual(record)
    expect(after.streak).toBe(1)
    expect(after.todayXp).toBe(40)
  })

  it('picks up a record written by another writer when the store announces it', async () => {
    const progress = openPage()
    progress.addXp(10)
    const merged: ProgressRecord = { ...emptyProgress(), xp: 420, streak: 5, bestStreak: 5, lastDay: '2026-12-07', xpByDay: { '2026-12-07': 60 } }
    localStorage.setItem(KEYS.progress, JSON.stringify(merged))
    notify(KEYS.progress)
    expect(progress.state).toEqual(merged)
    expect(progress.level).toBe(5)
    expect(progress.todayXp).toBe(60)

    // And the next change builds on the record from the other writer.
    progress.addXp(10)
    expect((await stored())).toMatchObject({ xp: 430, streak: 5, xpByDay: { '2026-12-07': 70 } })
  })

  it('logs an unparsable record, plays on the empty one and replaces the text at the first change', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    localStorage.setItem(KEYS.progress, '{"xp": 12')
    const progress = openPage()
    expect(error).toHaveBeenCalled()
    expect(progress.state).toEqual(emptyProgress())
    expect(localStorage.getItem(KEYS.progress)).toBe('{"xp": 12')

    progress.addXp(10)
    expect((await stored())).toMatchObject({ xp: 10, streak: 1 })
  })

  it('repairs a stored record whose fields have the wrong shape', async () => {
    localStorage.setItem(KEYS.progress, '{"xp":30,"words":null,"sessions":"x"}')
    const progress = openPage()
    expect(progress.state).toEqual({ ...emptyProgress(), xp: 30 })
    progress.recordAnswer('en', 'a', true)
    expect((await stored()).words).toHaveProperty('en:a')
  })
})
