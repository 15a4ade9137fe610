import { describe, expect, it } from 'vitest'
import {
  emptyProgress, last7Days, levelFor, levelProgressFor, MAX_SESSIONS, shownStreak, soundProgress, withSession, withXp,
  type ProgressRecord,
} from './record'
import { afterAnswer, DAY_MS, isDue, isMastered, type WordRecord } from './srs'

// A week of December 2026 in local time: the 7th is a Monday.
const at = (day: number, hour = 10, minute = 0) => new Date(2026, 11, day, hour, minute).getTime()
const MONDAY = 7
const TUESDAY = 8
const THURSDAY = 10

describe('XP and the streak', () => {
  it('gives the first XP ever a streak of 1 and level 1 at a tenth', () => {
    const record = withXp(emptyProgress(), 10, at(MONDAY))
    expect(record).toMatchObject({ xp: 10, streak: 1, bestStreak: 1, lastDay: '2026-12-07', xpByDay: { '2026-12-07': 10 } })
    expect(levelFor(record.xp)).toBe(1)
    expect(levelProgressFor(record.xp)).toBeCloseTo(0.1)
  })

  it('follows Monday, Tuesday, nothing on Wednesday, Thursday', () => {
    let record = withXp(emptyProgress(), 10, at(MONDAY, 9))
    record = withXp(record, 10, at(MONDAY, 21))
    expect(record.streak).toBe(1)

    record = withXp(record, 10, at(TUESDAY, 8))
    expect(record).toMatchObject({ streak: 2, bestStreak: 2, lastDay: '2026-12-08' })
    expect(shownStreak(record, at(TUESDAY + 1, 23, 59))).toBe(2)

    // Thursday before playing: the run is over on screen, the stored value waits for the next XP.
    expect(shownStreak(record, at(THURSDAY, 0, 5))).toBe(0)
    expect(record.streak).toBe(2)

    record = withXp(record, 10, at(THURSDAY, 18))
    expect(record).toMatchObject({ streak: 1, bestStreak: 2, lastDay: '2026-12-10', xp: 40 })
    expect(record.xpByDay).toEqual({ '2026-12-07': 20, '2026-12-08': 10, '2026-12-10': 10 })
    expect(shownStreak(record, at(THURSDAY, 18))).toBe(1)
  })

  it.each([0, -10, Number.NaN])('changes nothing for %s XP, not even the day', (amount) => {
    const record = withXp(emptyProgress(), 10, at(MONDAY))
    expect(withXp(record, amount, at(TUESDAY))).toBe(record)
  })

  it.each([
    { xp: 0, level: 1, progress: 0 },
    { xp: 99, level: 1, progress: 0.99 },
    { xp: 100, level: 2, progress: 0 },
    { xp: 250, level: 3, progress: 0.5 },
    { xp: 400, level: 5, progress: 0 },
    { xp: 123_456, level: 1235, progress: 0.56 },
  ])('puts $xp XP at level $level with $progress of the next', ({ xp, level, progress }) => {
    expect(levelFor(xp)).toBe(level)
    expect(levelProgressFor(xp)).toBeCloseTo(progress, 10)
  })
})

describe('spaced-repetition boxes', () => {
  const t0 = at(MONDAY)

  it('promotes one box per right answer, with the box interval, up to box 5', () => {
    const steps: { box: number; dueInDays: number }[] = [
      { box: 1, dueInDays: 1 },
      { box: 2, dueInDays: 2 },
      { box: 3, dueInDays: 4 },
      { box: 4, dueInDays: 8 },
      { box: 5, dueInDays: 16 },
      { box: 5, dueInDays: 16 },
    ]
    let record: WordRecord | undefined
    steps.forEach(({ box, dueInDays }, index) => {
      // Promotion does not wait for the word to be due: all answers come within one minute.
      const now = t0 + index * 1000
      record = afterAnswer(record, true, now)
      expect(record).toEqual({ box, due: now + dueInDays * DAY_MS, seen: index + 1, correct: index + 1 })
    })
  })

  it('masters a word after four right answers, and one wrong answer sends it back to box 0', () => {
    let record: WordRecord | undefined
    for (let i = 0; i < 3; i++) record = afterAnswer(record, true, t0)
    expect(isMastered(record)).toBe(false)
    record = afterAnswer(record, true, t0)
    expect(isMastered(record)).toBe(true)
    expect(isDue(record, t0 + 8 * DAY_MS - 1)).toBe(false)

    const wrongAt = t0 + 60_000
    record = afterAnswer(record, false, wrongAt)
    expect(record).toEqual({ box: 0, due: wrongAt, seen: 5, correct: 4 })
    expect(isMastered(record)).toBe(false)
    expect(isDue(record, wrongAt)).toBe(true)

    record = afterAnswer(record, true, wrongAt)
    expect(record).toEqual({ box: 1, due: wrongAt + DAY_MS, seen: 6, correct: 5 })
  })

  it.each([
    { record: undefined, now: 0, due: true, mastered: false },
    { record: { box: 3, due: 1000, seen: 3, correct: 3 }, now: 999, due: false, mastered: false },
    { record: { box: 3, due: 1000, seen: 3, correct: 3 }, now: 1000, due: true, mastered: false },
    { record: { box: 4, due: 1000, seen: 4, correct: 4 }, now: 0, due: false, mastered: true },
  ])('reads $record at $now as due $due, mastered $mastered', ({ record, now, due, mastered }) => {
    expect(isDue(record, now)).toBe(due)
    expect(isMastered(record)).toBe(mastered)
  })
})

describe('sessions', () => {
  it('keeps the newest 100 of 101 finished sessions, newest first', () => {
    let sessions = emptyProgress().sessions
    for (let i = 1; i <= 101; i++) sessions = withSession(sessions, { game: 'cartes', lang: 'en', score: i, total: i, xp: 10 }, 1000 + i)
    expect(sessions).toHaveLength(MAX_SESSIONS)
    expect(sessions[0]).toEqual({ game: 'cartes', lang: 'en', score: 101, total: 101, xp: 10, at: 1101 })
    expect(sessions.at(-1)?.score).toBe(2)
  })
})

describe('last7Days', () => {
  it('lists seven days, oldest first, across a month boundary, days without XP at 0', () => {
    const record: ProgressRecord = { ...emptyProgress(), xpByDay: { '2026-11-28': 5, '2026-12-01': 30, '2026-12-03': 20, '2026-12-04': 99 } }
    expect(last7Days(record, at(3, 0, 30))).toEqual([
      { day: '2026-11-27', xp: 0 },
      { day: '2026-11-28', xp: 5 },
      { day: '2026-11-29', xp: 0 },
      { day: '2026-11-30', xp: 0 },
      { day: '2026-12-01', xp: 30 },
      { day: '2026-12-02', xp: 0 },
      { day: '2026-12-03', xp: 20 },
    ])
  })
})

describe('a stored record of the wrong shape', () => {
  it('keeps a sound record as it is', () => {
    const record = withXp(emptyProgress(), 10, at(MONDAY))
    expect(soundProgress(record)).toBe(record)
  })

  it.each([
    { stored: null, expected: emptyProgress() },
    { stored: [1, 2], expected: emptyProgress() },
    { stored: { xp: 'many', words: null, sessions: {}, lastDay: 3 }, expected: emptyProgress() },
    { stored: { ...emptyProgress(), xp: 40, words: 'none' }, expected: { ...emptyProgress(), xp: 40 } },
    {
      stored: { ...emptyProgress(), words: { 'en:a': { box: 1, due: 2, seen: 3, correct: 1 }, 'en:b': null, 'en:c': { box: '1', due: 2, seen: 3, correct: 1 } } },
      expected: { ...emptyProgress(), words: { 'en:a': { box: 1, due: 2, seen: 3, correct: 1 } } },
    },
  ])('repairs $stored field by field', ({ stored, expected }) => {
    expect(soundProgress(stored)).toEqual(expected)
  })
})
