// Statistics derived from the progress record, which the badges are earned on. Never stored:
// recomputed whenever the record changes.

import type { DeepReadonly } from 'vue'
import type { ProgressRecord } from './record'
import { isMastered } from './srs'

export interface Stats {
  xp: number
  bestStreak: number
  wordsSeen: number
  wordsMastered: number
  sessions: number
  perfectSessions: number
  gamesTried: number
  bestDayXp: number
  daysPlayed: number
  langs: number
  perGame: Readonly<Record<string, number>>
  earlyBird: boolean
  nightOwl: boolean
  weekend: boolean
}

/** A perfect game asks at least this many questions. */
const PERFECT_MIN_TOTAL = 5
const EARLY_BIRD_BEFORE_HOUR = 8
const NIGHT_OWL_FROM_HOUR = 22

export function stats(record: DeepReadonly<ProgressRecord>): Stats {
  let wordsSeen = 0
  let wordsMastered = 0
  const langs = new Set<string>()
  for (const [key, word] of Object.entries(record.words)) {
    if (word.seen > 0) wordsSeen++
    if (isMastered(word)) wordsMastered++
    langs.add(key.slice(0, key.indexOf(':')))
  }

  const perGame: Record<string, number> = {}
  let perfectSessions = 0
  let earlyBird = false
  let nightOwl = false
  let saturday = false
  let sunday = false
  for (const session of record.sessions) {
    perGame[session.game] = (perGame[session.game] ?? 0) + 1
    if (session.total >= PERFECT_MIN_TOTAL && session.score === session.total) perfectSessions++
    const finished = new Date(session.at)
    const hour = finished.getHours()
    if (hour < EARLY_BIRD_BEFORE_HOUR) earlyBird = true
    if (hour >= NIGHT_OWL_FROM_HOUR) nightOwl = true
    if (finished.getDay() === 6) saturday = true
    if (finished.getDay() === 0) sunday = true
  }

  const dayXp = Object.values(record.xpByDay)
  return {
    xp: record.xp,
    bestStreak: Math.max(record.bestStreak, record.streak),
    wordsSeen,
    wordsMastered,
    sessions: record.sessions.length,
    perfectSessions,
    gamesTried: Object.keys(perGame).length,
    bestDayXp: Math.max(0, ...dayXp),
    daysPlayed: dayXp.filter((xp) => xp > 0).length,
    langs: langs.size,
    perGame,
    earlyBird,
    nightOwl,
    weekend: saturday && sunday,
  }
}
