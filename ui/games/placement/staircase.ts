// The adaptive staircase of one part of the placement test, and the recommendation drawn from
// the levels reached: two right answers at a level move up, two wrong ones end the part, and a
// part never asks more than twelve questions.

import type { Level } from '../../content'

export const SKILLS = ['vocabulaire', 'lecture', 'ecoute', 'ecriture', 'oral'] as const
export type Skill = (typeof SKILLS)[number]

export const SKILL_ICONS: Readonly<Record<Skill, string>> = {
  vocabulaire: '📖',
  lecture: '📰',
  ecoute: '🎧',
  ecriture: '✍️',
  oral: '🎙️',
}

const RIGHT_TO_CLIMB = 2
const WRONG_TO_STOP = 2
export const MAX_QUESTIONS = 12

export interface LevelTally {
  ok: number
  ko: number
}

export interface SkillRun {
  skill: Skill
  levels: readonly Level[]
  /** Position of the level being tested. */
  index: number
  /** Where the part started: levels below it were never tested. */
  start: number
  results: Record<string, LevelTally>
  asked: number
  done: boolean
}

/** A level reached, or null for "below A1". */
export type Reached = Level | null

/** A part starts one level below the previous part's result (at the lowest without one). */
export function startRun(skill: Skill, levels: readonly Level[], previous: Reached | undefined): SkillRun {
  const reachedIndex = previous ? levels.indexOf(previous) : -1
  const start = Math.max(0, reachedIndex - 1)
  return { skill, levels, index: start, start, results: {}, asked: 0, done: levels.length === 0 }
}

/** The run after one answer at its current level; an answer after the end changes nothing. */
export function recordRunAnswer(run: SkillRun, right: boolean): SkillRun {
  if (run.done) return run
  const level = run.levels[run.index] as Level
  const tally = run.results[level] ?? { ok: 0, ko: 0 }
  const updated = right ? { ...tally, ok: tally.ok + 1 } : { ...tally, ko: tally.ko + 1 }
  const next: SkillRun = { ...run, results: { ...run.results, [level]: updated }, asked: run.asked + 1 }
  if (updated.ok >= RIGHT_TO_CLIMB) {
    if (run.index >= run.levels.length - 1) next.done = true
    else next.index = run.index + 1
  } else if (updated.ko >= WRONG_TO_STOP) {
    next.done = true
  }
  if (next.asked >= MAX_QUESTIONS) next.done = true
  return next
}

/** The highest level with two right answers, or null. */
export function levelReached(run: SkillRun): Reached {
  for (let index = run.levels.length - 1; index >= run.start; index--) {
    const level = run.levels[index] as Level
    if ((run.results[level]?.ok ?? 0) >= RIGHT_TO_CLIMB) return level
  }
  return null
}

export interface Recommendation {
  start: Level
  skipped: Level[]
}

/** One level above the floored mean of the levels reached (below A1 counting 0), capped at the
 * highest level; skills without a result (skipped) are left out. */
export function recommend(results: readonly Reached[], levels: readonly Level[]): Recommendation {
  const numbers = results.map((reached) => (reached === null ? 0 : levels.indexOf(reached) + 1))
  const mean = numbers.length === 0 ? 0 : numbers.reduce((sum, n) => sum + n, 0) / numbers.length
  const index = Math.min(Math.floor(mean), levels.length - 1)
  return { start: levels[index] as Level, skipped: levels.slice(0, index) as Level[] }
}
