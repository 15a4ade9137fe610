import { describe, expect, it } from 'vitest'
import type { Level } from '../../content/catalog'
import { goalFraction, greetingKey, ringDashOffset, RING } from './greeting'
import { learningPath, skippedLevelsOf, themeScore, type PathProgress, type PathTheme } from './learningPath'

describe('greeting by local hour', () => {
  it.each([
    ['00:00', 0, 'home.night'],
    ['05:59', 5, 'home.night'],
    ['06:00', 6, 'home.morning'],
    ['17:59', 17, 'home.morning'],
    ['18:00', 18, 'home.evening'],
    ['23:59', 23, 'home.evening'],
  ])('at %s', (_clock, hour, key) => {
    expect(greetingKey(hour)).toBe(key)
  })

  it('reads the hour from a local date at the boundaries', () => {
    expect(greetingKey(new Date(2026, 11, 15, 5, 59, 59).getHours())).toBe('home.night')
    expect(greetingKey(new Date(2026, 11, 15, 17, 59, 59).getHours())).toBe('home.morning')
  })
})

describe('daily goal ring', () => {
  it.each([
    [0, 50, 0],
    [25, 50, 0.5],
    [50, 50, 1],
    [75, 50, 1],
    [10, 0, 1],
  ])('%i XP of %i fills %f', (xp, goal, fraction) => {
    expect(goalFraction(xp, goal)).toBe(fraction)
  })

  it('draws nothing when empty and the whole circle when full', () => {
    const circumference = 2 * Math.PI * RING.radius
    expect(ringDashOffset(0)).toBeCloseTo(circumference)
    expect(ringDashOffset(1)).toBe(0)
    expect(ringDashOffset(0.25)).toBeCloseTo(circumference * 0.75)
  })
})

// A fixture of themes with 10 words each; `seen` and `mastered` say how many of each theme's
// words the learner has seen and mastered.
interface Fixture extends PathTheme {
  seen: number
  mastered: number
  words?: number
}

function theme(id: string, level: Level, seen = 0, mastered = 0, words = 10): Fixture {
  return { id, level, seen, mastered, words }
}

function progressOf(themes: Fixture[], skipped: string[] = []): PathProgress {
  const byWord = new Map<string, Fixture>()
  for (const t of themes) for (let i = 0; i < (t.words ?? 10); i++) byWord.set(`${t.id}-${i}`, t)
  const count = (ids: readonly string[], field: 'seen' | 'mastered') =>
    ids.filter((id) => Number(id.split('-')[1]) < byWord.get(id)![field]).length
  return {
    skippedLevels: new Set(skipped),
    wordIdsOf: (id) => Array.from({ length: themes.find((t) => t.id === id)?.words ?? 0 }, (_, i) => `${id}-${i}`),
    seenIn: (ids) => count(ids, 'seen'),
    masteredIn: (ids) => count(ids, 'mastered'),
  }
}

describe('learning path', () => {
  it('scores seen plus mastered over twice the words: 10 seen and 5 mastered is acquired', () => {
    const acquired = theme('a', 'A1', 10, 5)
    const almost = theme('b', 'A1', 10, 4)
    const progress = progressOf([acquired, almost])
    expect(themeScore(acquired, progress)).toBe(0.75)
    expect(themeScore(almost, progress)).toBe(0.7)
    const path = learningPath([acquired, almost], progress)
    expect(path.done).toBe(1)
    expect(path.next?.id).toBe('b')
  })

  it('counts a theme without words for the pair as acquired', () => {
    const empty = theme('vide', 'A1', 0, 0, 0)
    expect(themeScore(empty, progressOf([empty]))).toBe(1)
  })

  it('orders by level, keeping catalogue order within a level', () => {
    const themes = [theme('b1', 'B1'), theme('a2', 'A2'), theme('a1x', 'A1'), theme('a1y', 'A1'), theme('c1', 'C1')]
    const path = learningPath(themes, progressOf(themes))
    expect(path.themes.map((t) => t.id)).toEqual(['a1x', 'a1y', 'a2', 'b1', 'c1'])
    expect(path.next?.id).toBe('a1x')
  })

  it('takes levels skipped by the placement test as acquired and steps to the first B1 theme not acquired', () => {
    const themes = [
      theme('a1', 'A1'),
      theme('b1done', 'B1', 10, 10),
      theme('a2', 'A2'),
      theme('b1next', 'B1', 3, 0),
      theme('b2', 'B2'),
    ]
    const path = learningPath(themes, progressOf(themes, ['A1', 'A2']))
    expect(path.next?.id).toBe('b1next')
    expect(path.done).toBe(3)
    expect(path.total).toBe(5)
  })

  it('counts themes acquired after the next step without moving the step', () => {
    const themes = [theme('first', 'A1', 2, 0), theme('later', 'A1', 10, 10), theme('last', 'A2', 10, 6)]
    const path = learningPath(themes, progressOf(themes))
    expect(path.next?.id).toBe('first')
    expect(path.done).toBe(2)
  })

  it('has no next step once everything is acquired', () => {
    const themes = [theme('x', 'A1', 10, 10)]
    expect(learningPath(themes, progressOf(themes)).next).toBeNull()
  })

  it.each([
    [null, []],
    ['not json', []],
    ['{"start":"B1","skipped":["A1","A2"]}', ['A1', 'A2']],
    ['{"start":"A1","skipped":[]}', []],
  ])('reads the skipped levels of the stored placement %s', (stored, levels) => {
    expect([...skippedLevelsOf(stored)]).toEqual(levels)
  })
})
