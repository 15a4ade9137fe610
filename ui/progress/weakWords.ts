// The learner's weakest words in one language, and the days of a week that brought XP.

import type { DayXp } from './record'
import type { WordRecord } from './srs'

export interface WeakWord {
  /** Word id, without the language prefix. */
  id: string
  /** Share of right answers. */
  rate: number
  seen: number
}

export const WEAK_WORDS_SHOWN = 8

/** Words seen at least twice and missed at least once, worst rate first, then most seen. */
export function weakWords(words: Readonly<Record<string, WordRecord>>, language: string, limit = WEAK_WORDS_SHOWN): WeakWord[] {
  const prefix = `${language}:`
  const weak: WeakWord[] = []
  for (const [key, record] of Object.entries(words)) {
    if (!key.startsWith(prefix) || record.seen < 2 || record.correct >= record.seen) continue
    weak.push({ id: key.slice(prefix.length), rate: record.correct / record.seen, seen: record.seen })
  }
  return weak.sort((a, b) => a.rate - b.rate || b.seen - a.seen).slice(0, limit)
}

export function daysWithXp(days: readonly DayXp[]): number {
  return days.filter((day) => day.xp > 0).length
}
