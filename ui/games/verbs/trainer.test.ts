import { describe, expect, it } from 'vitest'
import { VERBS, type IrregularVerb } from '../../content/verbs'
import { seededRandom } from '../testing/seeded'
import { glossLang, groupOptions, isMastered, isMissed, readVerbStats, recordVerbAnswer, sessionVerbs, verbsOfGroup, type VerbStats } from './trainer'

describe('verb statistics', () => {
  it('right, wrong, right, right: streaks 1, 0, 1, 2; missed from the second answer until mastered', () => {
    let stats: VerbStats = {}
    const seen: [number, boolean, boolean][] = []
    for (const right of [true, false, true, true]) {
      stats = recordVerbAnswer(stats, 'go', right)
      seen.push([stats.go!.streak, isMissed(stats, 'go'), isMastered(stats, 'go')])
    }
    expect(seen).toEqual([
      [1, false, false],
      [0, true, false],
      [1, true, false],
      [2, false, true],
    ])
  })

  it('leaves the other verbs as they were', () => {
    const before: VerbStats = { be: { streak: 3, missed: false } }
    const after = recordVerbAnswer(before, 'go', false)
    expect(after.be).toBe(before.be)
    expect(before.go).toBeUndefined()
  })

  it('drops malformed records read from storage', () => {
    expect(
      readVerbStats({ be: { streak: 2, missed: false }, go: { streak: 'x', missed: true }, do: null, get: { streak: -1, missed: false }, run: { streak: 1 } }),
    ).toEqual({ be: { streak: 2, missed: false } })
    expect(readVerbStats([1, 2])).toEqual({})
    expect(readVerbStats('text')).toEqual({})
  })
})

describe('groups', () => {
  it('offers all, the four families, and review only while a verb is missed', () => {
    expect(groupOptions(VERBS, {}).map((option) => [option.id, option.count])).toEqual([
      ['all', 170],
      ['aaa', 25],
      ['abb', 80],
      ['aba', 4],
      ['abc', 61],
    ])
    const stats = recordVerbAnswer(recordVerbAnswer({}, 'write', false), 'arise', false)
    expect(groupOptions(VERBS, stats).at(-1)).toEqual({ id: 'review', icon: '🔁', count: 2 })
    expect(verbsOfGroup('review', VERBS, stats).map((verb) => verb.base)).toEqual(['arise', 'write'])
  })

  it('makes a session of the "aba" family of its four verbs', () => {
    const verbs = sessionVerbs(verbsOfGroup('aba', VERBS, {}), {}, seededRandom(3))
    expect(verbs.map((verb) => verb.base).sort()).toEqual(['become', 'come', 'overcome', 'run'])
  })

  it('puts the 4 unmastered verbs of 12 first, then 6 mastered ones', () => {
    const group: IrregularVerb[] = VERBS.slice(0, 12)
    const stats: VerbStats = Object.fromEntries(group.slice(0, 8).map((verb) => [verb.base, { streak: 2, missed: false }]))
    const session = sessionVerbs(group, stats, seededRandom(7))
    expect(session).toHaveLength(10)
    expect(session.slice(0, 4).every((verb) => !isMastered(stats, verb.base))).toBe(true)
    expect(session.slice(4).every((verb) => isMastered(stats, verb.base))).toBe(true)
  })

  it.each([
    ['fr', 'fr'],
    ['en', 'fr'],
    ['ru', 'ru'],
  ] as const)('shows meanings to a %s speaker in %s', (native, lang) => {
    expect(glossLang(native)).toBe(lang)
  })
})
