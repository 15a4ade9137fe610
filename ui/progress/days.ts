// Calendar days of the learner's own clock. XP per day, the streak and the weekly chart are all
// keyed by the local date, so a session at 23:50 counts for the day the learner saw on the wall.

/** The local calendar date of `date` as YYYY-MM-DD. */
export function dayKey(date: Date): string {
  const month = String(date.getMonth() + 1).padStart(2, '0')
  const day = String(date.getDate()).padStart(2, '0')
  return `${date.getFullYear()}-${month}-${day}`
}

/**
 * The day key `days` calendar days before the local date of `now`.
 *
 * We step back by calendar dates rather than by multiples of 24 hours: around a daylight-saving
 * change "now minus 24 hours" can land on the same date (autumn) or skip one (spring), which
 * would break a streak kept on consecutive days and show one day twice in the weekly chart.
 * Outside those hours both give the same answer.
 */
export function dayKeyBefore(now: number, days: number): string {
  const date = new Date(now)
  // Noon is never skipped nor repeated by a clock change, so the date arithmetic stays exact.
  date.setHours(12, 0, 0, 0)
  date.setDate(date.getDate() - days)
  return dayKey(date)
}

/** Today's day key. */
export function todayKey(now: number): string {
  return dayKey(new Date(now))
}

/** Yesterday's day key. */
export function yesterdayKey(now: number): string {
  return dayKeyBefore(now, 1)
}
