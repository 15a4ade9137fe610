// Proportions of the progression screen's charts.

import type { DayXp } from './record'

/** Bar heights of the week chart in percent: at least 4, scaled to the best day or 50 XP. */
export function barPercents(days: readonly DayXp[]): number[] {
  const top = Math.max(50, ...days.map((day) => day.xp))
  return days.map((day) => Math.max(4, (day.xp / top) * 100))
}

/** Shares of a theme's words seen and mastered, each 0 to 1 (0 for a theme without words). */
export function vocabularyShares(seen: number, mastered: number, total: number): { seen: number; mastered: number } {
  return total === 0 ? { seen: 0, mastered: 0 } : { seen: seen / total, mastered: mastered / total }
}
