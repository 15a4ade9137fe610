// The learner's whole record of play and the rules that change it. Pure: every function takes
// the time it needs as an argument, so the store and the tests share one clock.

import { todayKey, yesterdayKey, dayKeyBefore } from './days'
import type { WordRecord } from './srs'

export interface SessionRecord {
  /** Game id, such as "cartes" or "dictee". */
  game: string
  /** The language being learnt when the session started. */
  lang: string
  /** Right answers. */
  score: number
  /** Answers given. */
  total: number
  /** XP earned in the session, bonus included. */
  xp: number
  /** Milliseconds since the epoch when the session finished; also its identity when syncing. */
  at: number
}

export type FinishedSession = Omit<SessionRecord, 'at'>

export interface ProgressRecord {
  /** Total XP ever earned. */
  xp: number
  /** Consecutive days with XP, as of `lastDay`. */
  streak: number
  /** Longest such run recorded at the start of a day. */
  bestStreak: number
  /** Day key of the last day with XP; "" before the first XP. */
  lastDay: string
  /** XP earned on each day, by day key; never pruned. */
  xpByDay: Record<string, number>
  /** Spaced-repetition record of each word, by progress key. */
  words: Record<string, WordRecord>
  /** Finished sessions, newest first. */
  sessions: SessionRecord[]
}

export const MAX_SESSIONS = 100

export const XP_PER_LEVEL = 100

export function emptyProgress(): ProgressRecord {
  return { xp: 0, streak: 0, bestStreak: 0, lastDay: '', xpByDay: {}, words: {}, sessions: [] }
}

/** Level 1 until 100 XP, then one more per 100 XP; there is no top level. */
export function levelFor(xp: number): number {
  return Math.floor(xp / XP_PER_LEVEL) + 1
}

/** Share of the current level already earned, from 0 to 0.99. */
export function levelProgressFor(xp: number): number {
  return (xp % XP_PER_LEVEL) / XP_PER_LEVEL
}

/** The streak to show: a run whose last day is older than yesterday is already broken. */
export function shownStreak(record: ProgressRecord, now: number): number {
  return record.lastDay === todayKey(now) || record.lastDay === yesterdayKey(now) ? record.streak : 0
}

/**
 * The record after awarding `amount` XP at `now` (the same record when there is nothing to
 * award). The streak only moves on the first XP of a day.
 */
export function withXp(record: ProgressRecord, amount: number, now: number): ProgressRecord {
  if (!(amount > 0)) return record
  const today = todayKey(now)
  let { streak, bestStreak } = record
  if (record.lastDay !== today) {
    streak = record.lastDay === yesterdayKey(now) ? streak + 1 : 1
    bestStreak = Math.max(bestStreak, streak)
  }
  return {
    ...record,
    xp: record.xp + amount,
    streak,
    bestStreak,
    lastDay: today,
    xpByDay: { ...record.xpByDay, [today]: (record.xpByDay[today] ?? 0) + amount },
  }
}

/** The session list with `session`, finished at `now`, in front; the oldest beyond 100 go. */
export function withSession(sessions: readonly SessionRecord[], session: FinishedSession, now: number): SessionRecord[] {
  return [{ ...session, at: now }, ...sessions].slice(0, MAX_SESSIONS)
}

export interface DayXp {
  day: string
  xp: number
}

/** The seven days ending today, oldest first, each with its XP (0 for a day without). */
export function last7Days(record: ProgressRecord, now: number): DayXp[] {
  return [6, 5, 4, 3, 2, 1, 0].map((daysAgo) => {
    const day = dayKeyBefore(now, daysAgo)
    return { day, xp: record.xpByDay[day] ?? 0 }
  })
}

function isPlainObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value)
}

const FIELD_CHECKS: { [K in keyof ProgressRecord]: (value: unknown) => boolean } = {
  xp: Number.isFinite,
  streak: Number.isFinite,
  bestStreak: Number.isFinite,
  lastDay: (value) => typeof value === 'string',
  xpByDay: isPlainObject,
  words: isPlainObject,
  sessions: Array.isArray,
}

function isWordRecord(value: unknown): value is WordRecord {
  return (
    isPlainObject(value) &&
    Number.isFinite(value.box) && Number.isFinite(value.due) && Number.isFinite(value.seen) && Number.isFinite(value.correct)
  )
}

/** The word map without the records that are not objects with four numbers; the same map when all are. */
function soundWords(words: Record<string, unknown>): Record<string, WordRecord> {
  let sound: Record<string, unknown> | null = null
  for (const key in words) {
    if (isWordRecord(words[key])) continue
    sound ??= { ...words }
    delete sound[key]
  }
  return (sound ?? words) as Record<string, WordRecord>
}

/**
 * A record every operation can work on. The stored document comes from this store, but also from
 * another device through the synchronisation; a field of the wrong shape (say `words` null)
 * would break every screen, so it takes its default, and a word record that is not an object of
 * numbers (one null, a due time in text) is dropped, so that it cannot break the due-word count
 * or the learning path. Returns the same object when it is sound.
 */
export function soundProgress(value: unknown): ProgressRecord {
  if (!isPlainObject(value)) return emptyProgress()
  const defaults = emptyProgress()
  let repaired: Record<string, unknown> | null = null
  for (const field of Object.keys(FIELD_CHECKS) as (keyof ProgressRecord)[]) {
    if (FIELD_CHECKS[field](value[field])) continue
    repaired ??= { ...value }
    repaired[field] = defaults[field]
  }
  const words = (repaired ?? value).words as Record<string, unknown>
  const sound = soundWords(words)
  if (sound !== words) {
    repaired ??= { ...value }
    repaired.words = sound
  }
  return (repaired ?? value) as unknown as ProgressRecord
}
