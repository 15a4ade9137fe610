import { describe, expect, it } from 'vitest'
import { BADGES, unlockedIds } from './badges'
import { emptyProgress, type ProgressRecord, type SessionRecord } from './record'
import { stats } from './stats'
import { daysWithXp, weakWords } from './weakWords'

function session(at: Date, score = 3, total = 5, game = 'cartes'): SessionRecord {
  return { game, lang: 'en', score, total, xp: score * 10, at: at.getTime() }
}

function record(change: Partial<ProgressRecord>): ProgressRecord {
  return { ...emptyProgress(), ...change }
}

describe('the badge list', () => {
  it('holds 61 badges with distinct ids, the ladders expanded in order', () => {
    const ids = BADGES.map((badge) => badge.id)
    expect(ids).toHaveLength(61)
    expect(new Set(ids).size).toBe(61)
    expect(ids.slice(13, 19)).toEqual(['xp2500', 'xp5000', 'xp10000', 'xp25000', 'xp50000', 'xp100000'])
    expect(ids.slice(-7)).toEqual(['allgames', 'dictee10', 'production10', 'grammaire10', 'earlybird', 'nightowl', 'weekend'])
  })

  it('lists "streak3" before "xp1000" when both are crossed at once', () => {
    const earned = unlockedIds(stats(record({ xp: 1000, streak: 3, bestStreak: 2 })))
    expect(earned.filter((id) => id === 'streak3' || id === 'xp1000')).toEqual(['streak3', 'xp1000'])
    expect(earned).toContain('level10')
  })

  it.each([
    [5, 5, true],
    [4, 4, false],
    [6, 5, false],
  ])('%i right of %i is perfect: %s', (score, total, perfect) => {
    const earned = unlockedIds(stats(record({ sessions: [session(new Date(2026, 11, 9, 12), score, total)] })))
    expect(earned.includes('perfect')).toBe(perfect)
    expect(earned).toContain('first')
  })

  it.each([
    [7, 59, 'earlybird', true],
    [8, 0, 'earlybird', false],
    [21, 59, 'nightowl', false],
    [22, 0, 'nightowl', true],
  ])('a game finished at %i:%i counts for %s: %s', (hour, minute, id, earned) => {
    const finished = new Date(2026, 11, 9, hour, minute)
    expect(unlockedIds(stats(record({ sessions: [session(finished)] }))).includes(id)).toBe(earned)
  })

  it('earns "weekend" with a Saturday and a Sunday three weeks apart, not with two Saturdays', () => {
    const saturday = new Date(2026, 11, 5, 15)
    const sundayLater = new Date(2026, 11, 27, 15)
    const weekend = (dates: Date[]) => unlockedIds(stats(record({ sessions: dates.map((d) => session(d)) }))).includes('weekend')
    expect(weekend([sundayLater, saturday])).toBe(true)
    expect(weekend([saturday, new Date(2026, 11, 12, 15)])).toBe(false)
  })

  it('earns "sessions100" at exactly 100 stored sessions', () => {
    const sessions = (n: number) => Array.from({ length: n }, (_, i) => session(new Date(2026, 10, 1, 12, i)))
    expect(unlockedIds(stats(record({ sessions: sessions(99) })))).not.toContain('sessions100')
    expect(unlockedIds(stats(record({ sessions: sessions(100) })))).toContain('sessions100')
  })

  it('counts words seen and mastered over every language, and the languages of the word keys', () => {
    const words = {
      'en:a': { box: 4, due: 0, seen: 3, correct: 3 },
      'de:a': { box: 1, due: 0, seen: 1, correct: 1 },
      'ru:b': { box: 0, due: 0, seen: 0, correct: 0 },
    }
    expect(stats(record({ words }))).toMatchObject({ wordsSeen: 2, wordsMastered: 1, langs: 3 })
  })

  it('reads the best day, the days played and the games tried', () => {
    const s = stats(record({ xpByDay: { '2026-12-01': 120, '2026-12-02': 0, '2026-12-03': 40 }, sessions: [session(new Date(), 1, 1, 'dictee'), session(new Date(), 1, 1, 'liens')] }))
    expect(s).toMatchObject({ bestDayXp: 120, daysPlayed: 2, gamesTried: 2, perGame: { dictee: 1, liens: 1 } })
    expect(stats(emptyProgress()).bestDayXp).toBe(0)
  })
})

describe('weakest words', () => {
  const words = {
    'en:twice-half': { box: 0, due: 0, seen: 2, correct: 1 },
    'en:once-wrong': { box: 0, due: 0, seen: 1, correct: 0 },
    'en:always-right': { box: 3, due: 0, seen: 6, correct: 6 },
    'en:four-half': { box: 0, due: 0, seen: 4, correct: 2 },
    'en:worst': { box: 0, due: 0, seen: 3, correct: 0 },
    'de:worst': { box: 0, due: 0, seen: 3, correct: 0 },
  }

  it('keeps words seen twice or more with a miss, worst rate first, then the most seen', () => {
    expect(weakWords(words, 'en')).toEqual([
      { id: 'worst', rate: 0, seen: 3 },
      { id: 'four-half', rate: 0.5, seen: 4 },
      { id: 'twice-half', rate: 0.5, seen: 2 },
    ])
    expect(weakWords(words, 'en', 1)).toHaveLength(1)
  })

  it('counts the days of a week with XP', () => {
    expect(daysWithXp([{ day: 'a', xp: 0 }, { day: 'b', xp: 5 }, { day: 'c', xp: 12 }])).toBe(2)
  })
})

describe('badge texts', () => {
  it('name every badge in every language, with the French reference wording', async () => {
    const { CATALOGUE } = await import('../shell/i18n/catalogue')
    const missing = Object.entries(CATALOGUE).flatMap(([lang, messages]) =>
      BADGES.flatMap((badge) => [`badge.${badge.id}.name`, `badge.${badge.id}.desc`].filter((key) => !messages[key]).map((key) => `${lang} ${key}`)),
    )
    expect(missing).toEqual([])
    expect([CATALOGUE.fr['badge.first.name'], CATALOGUE.fr['badge.allgames.name'], CATALOGUE.fr['badge.weekend.desc']]).toEqual([
      'Premier pas',
      'Touche-à-tout',
      'Jouer un samedi et un dimanche',
    ])
    expect(CATALOGUE.ru['badge.streak14.name']).toBe('14 дней подряд')
    expect(CATALOGUE.de['badge.xp2500.desc']).toBe('Insgesamt 2.500 XP sammeln')
  })
})
