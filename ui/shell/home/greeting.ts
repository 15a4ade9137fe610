// The welcome card's greeting follows the learner's own clock.

export type GreetingKey = 'home.night' | 'home.morning' | 'home.evening'

/** The greeting for a local hour (0–23): night before 6 h, morning before 18 h, evening after. */
export function greetingKey(hour: number): GreetingKey {
  if (hour < 6) return 'home.night'
  if (hour < 18) return 'home.morning'
  return 'home.evening'
}

/** How full the daily-goal ring is: 0 to 1. A goal of 0 or less counts as reached. */
export function goalFraction(todayXp: number, dailyGoal: number): number {
  if (!(dailyGoal > 0)) return 1
  return Math.max(0, Math.min(1, todayXp / dailyGoal))
}

/** The ring's geometry: radius 34 in an 80 × 80 box, stroke 8. */
export const RING = { size: 80, radius: 34, stroke: 8 } as const

/** The dash offset that leaves `fraction` of the ring's circumference drawn. */
export function ringDashOffset(fraction: number, radius: number = RING.radius): number {
  return 2 * Math.PI * radius * (1 - fraction)
}
