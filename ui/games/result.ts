// What the result card says about a finished round.

/** Share of right answers in whole percent; 0 when nothing was answered. */
export function resultPercent(correct: number, total: number): number {
  return total > 0 ? Math.round((correct / total) * 100) : 0
}

/** The heading's message key for a percentage. */
export function resultHeadingKey(pct: number): string {
  if (pct >= 90) return 'shell.great'
  if (pct >= 70) return 'shell.good'
  if (pct >= 40) return 'shell.start'
  return 'shell.courage'
}
