// The learning path: every released theme from the easiest level up, each scored by how much of
// it the learner has seen and mastered. A placement test may mark whole levels as acquired.

import { LEVELS, type Level } from '../../content/catalog'

export interface PathTheme {
  id: string
  level: Level
}

export interface PathProgress {
  /** Levels the adopted placement result marks as skipped. */
  skippedLevels: ReadonlySet<string>
  /** Ids of the theme's words usable for the current language pair. */
  wordIdsOf(themeId: string): readonly string[]
  /** How many of the words were answered at least once in the target language. */
  seenIn(wordIds: readonly string[]): number
  /** How many of the words are mastered in the target language. */
  masteredIn(wordIds: readonly string[]): number
}

export const ACQUIRED_SCORE = 0.75

export interface LearningPath<T extends PathTheme> {
  themes: T[]
  done: number
  total: number
  /** The first theme below the acquired score, or null when every theme is acquired. */
  next: T | null
}

/** Themes by ascending level; a stable sort keeps catalogue order within a level. */
export function orderByLevel<T extends PathTheme>(themes: readonly T[]): T[] {
  return [...themes].sort((a, b) => LEVELS.indexOf(a.level) - LEVELS.indexOf(b.level))
}

export function themeScore(theme: PathTheme, progress: PathProgress): number {
  if (progress.skippedLevels.has(theme.level)) return 1
  const ids = progress.wordIdsOf(theme.id)
  if (ids.length === 0) return 1
  return Math.min(1, (progress.seenIn(ids) + progress.masteredIn(ids)) / (2 * ids.length))
}

export function learningPath<T extends PathTheme>(themes: readonly T[], progress: PathProgress): LearningPath<T> {
  const ordered = orderByLevel(themes)
  let done = 0
  let next: T | null = null
  for (const theme of ordered) {
    if (themeScore(theme, progress) >= ACQUIRED_SCORE) done++
    else next ??= theme
  }
  return { themes: ordered, done, total: ordered.length, next }
}

/** The levels a stored placement result marks as skipped; nothing when it is absent or unreadable. */
export function skippedLevelsOf(stored: string | null): Set<string> {
  if (!stored) return new Set()
  try {
    const skipped = (JSON.parse(stored) as { skipped?: unknown }).skipped
    return new Set(Array.isArray(skipped) ? skipped.filter((level): level is string => typeof level === 'string') : [])
  } catch {
    return new Set()
  }
}
