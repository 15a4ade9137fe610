// The badges, in display order, each earned by a rule over the statistics. A badge's name and
// description are the messages "badge.<id>.name" and "badge.<id>.desc".

import { levelFor } from './record'
import type { Stats } from './stats'

export interface Badge {
  id: string
  icon: string
  unlocked(stats: Stats): boolean
}

function badge(id: string, icon: string, unlocked: (stats: Stats) => boolean): Badge {
  return { id, icon, unlocked }
}

/** One badge per threshold, named by the prefix and the number. */
function ladder(prefix: string, icon: string, thresholds: readonly number[], value: (stats: Stats) => number): Badge[] {
  return thresholds.map((n) => badge(`${prefix}${n}`, icon, (stats) => value(stats) >= n))
}

export const BADGES: readonly Badge[] = [
  badge('first', '🌱', (s) => s.sessions >= 1),
  badge('streak3', '🔥', (s) => s.bestStreak >= 3),
  badge('streak7', '📆', (s) => s.bestStreak >= 7),
  badge('streak30', '🏆', (s) => s.bestStreak >= 30),
  badge('seen100', '👀', (s) => s.wordsSeen >= 100),
  badge('master25', '🧠', (s) => s.wordsMastered >= 25),
  badge('master200', '🎓', (s) => s.wordsMastered >= 200),
  badge('perfect', '💯', (s) => s.perfectSessions >= 1),
  badge('xp1000', '⚡', (s) => s.xp >= 1000),
  badge('explorer', '🧭', (s) => s.gamesTried >= 5),
  // Levels 5, 10 and 25, tested on XP directly.
  badge('level5', '🥉', (s) => s.xp >= 400),
  badge('level10', '🥈', (s) => s.xp >= 900),
  badge('level25', '🥇', (s) => s.xp >= 2400),
  ...ladder('xp', '⚡', [2500, 5000, 10000, 25000, 50000, 100000], (s) => s.xp),
  ...ladder('level', '🏅', [50, 100, 250, 500, 1000], (s) => levelFor(s.xp)),
  ...ladder('streak', '🔥', [14, 60, 100, 200, 365], (s) => s.bestStreak),
  ...ladder('seen', '👀', [500, 1000, 2500, 5000], (s) => s.wordsSeen),
  ...ladder('master', '🧠', [50, 500, 1000, 2500], (s) => s.wordsMastered),
  ...ladder('days', '📅', [10, 50, 100, 365], (s) => s.daysPlayed),
  ...ladder('bestday', '🚀', [200, 500, 1000, 2500], (s) => s.bestDayXp),
  ...ladder('langs', '🌍', [2, 3, 5, 7], (s) => s.langs),
  ...ladder('sessions', '🎮', [10, 50, 100], (s) => s.sessions),
  ...ladder('perfect', '💯', [5, 25], (s) => s.perfectSessions),
  badge('allgames', '🗺️', (s) => s.gamesTried >= 8),
  badge('dictee10', '✍️', (s) => (s.perGame.dictee ?? 0) >= 10),
  badge('production10', '🎙️', (s) => (s.perGame.production ?? 0) >= 10),
  badge('grammaire10', '📘', (s) => (s.perGame.grammaire ?? 0) >= 10),
  badge('earlybird', '🌅', (s) => s.earlyBird),
  badge('nightowl', '🦉', (s) => s.nightOwl),
  badge('weekend', '🏖️', (s) => s.weekend),
]

/** The ids of the badges earned, in list order. */
export function unlockedIds(stats: Stats): string[] {
  return BADGES.filter((item) => item.unlocked(stats)).map((item) => item.id)
}
