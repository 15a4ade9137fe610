import { describe, expect, it } from 'vitest'
import { emptyProgress, type ProgressRecord, type SessionRecord } from '../progress/record'
import {
  cleanSnapshot, firstMerge, keepLocalChanges, mergeProgress, mergeReview, snapshotsEqual, threeWayMerge, type Snapshot,
} from './syncMerge'

function progress(fields: Partial<ProgressRecord>): ProgressRecord {
  return { ...emptyProgress(), ...fields }
}

function session(at: number, xp = 10): SessionRecord {
  return { game: 'cartes', lang: 'en', score: 5, total: 6, xp, at }
}

function word(seen: number, due: number) {
  return { box: 1, due, seen, correct: seen }
}

describe('progress merge', () => {
  it.each([
    // [what, local, server, base, xp expected]
    ['both earned since the base', 150, 120, 100, 170],
    ['only this device earned', 150, 100, 100, 150],
    ['only the server earned', 100, 130, 100, 130],
    ['no base: the two totals add up', 40, 60, null, 100],
    ['a side below the base never lowers the total', 90, 80, 100, 90],
  ] as const)('xp: %s', (_what, a, r, p, xp) => {
    const merged = mergeProgress(progress({ xp: a }), progress({ xp: r }), p === null ? null : progress({ xp: p }))
    expect(merged.xp).toBe(xp)
  })

  it('adds each day as it adds the total', () => {
    const merged = mergeProgress(
      progress({ xpByDay: { '2026-12-14': 50, '2026-12-15': 30 } }),
      progress({ xpByDay: { '2026-12-14': 40, '2026-12-13': 5 } }),
      progress({ xpByDay: { '2026-12-14': 20 } }),
    )
    expect(merged.xpByDay).toEqual({ '2026-12-13': 5, '2026-12-14': 70, '2026-12-15': 30 })
  })

  it.each([
    ['more answers here keep this device\'s record', word(5, 100), word(3, 900), 'local'],
    ['more answers there keep the server\'s', word(2, 900), word(3, 100), 'server'],
    ['equal answers: the later due wins (here)', word(4, 900), word(4, 100), 'local'],
    ['equal answers: the later due wins (there)', word(4, 100), word(4, 900), 'server'],
    ['equal records stay', word(4, 100), word(4, 100), 'server'],
  ] as const)('words: %s', (_what, a, r, winner) => {
    const merged = mergeProgress(progress({ words: { 'en:w1': a, 'en:only-here': word(1, 1) } }), progress({ words: { 'en:w1': r, 'en:only-there': word(1, 2) } }), null)
    expect(merged.words['en:w1']).toBe(winner === 'local' ? a : r)
    expect(Object.keys(merged.words).sort()).toEqual(['en:only-here', 'en:only-there', 'en:w1'])
  })

  it('keeps a session finished on both sides once, newest first, at most 100', () => {
    const shared = session(500)
    const merged = mergeProgress(progress({ sessions: [session(900), shared] }), progress({ sessions: [{ ...shared }, session(700)] }), null)
    expect(merged.sessions.map((s) => s.at)).toEqual([900, 700, 500])

    const many = (from: number) => Array.from({ length: 80 }, (_, i) => session(from - i))
    const capped = mergeProgress(progress({ sessions: many(1000) }), progress({ sessions: many(2000) }), null)
    expect(capped.sessions).toHaveLength(100)
    expect(capped.sessions[0].at).toBe(2000)
    expect(capped.sessions[99].at).toBe(1000 - 19)
  })

  it.each([
    ['the later last day gives streak and day', { lastDay: '2026-12-14', streak: 3, bestStreak: 9 }, { lastDay: '2026-12-15', streak: 4, bestStreak: 4 }, ['2026-12-15', 4, 9]],
    ['equal days keep this device\'s streak', { lastDay: '2026-12-15', streak: 2, bestStreak: 2 }, { lastDay: '2026-12-15', streak: 7, bestStreak: 7 }, ['2026-12-15', 2, 7]],
    ['no day yet on one side', { lastDay: '', streak: 0, bestStreak: 0 }, { lastDay: '2026-01-01', streak: 1, bestStreak: 1 }, ['2026-01-01', 1, 1]],
  ] as const)('streak: %s', (_what, a, r, [lastDay, streak, bestStreak]) => {
    const merged = mergeProgress(progress(a), progress(r), null)
    expect([merged.lastDay, merged.streak, merged.bestStreak]).toEqual([lastDay, streak, bestStreak])
  })
})

describe('review merge', () => {
  const review = (state: string, at: number) => JSON.stringify({ state, at })
  it.each([
    ['"sent" beats "later"', review('later', 900), review('sent', 100), 'server'],
    ['"never" beats "later"', review('never', 100), review('later', 900), 'local'],
    ['an unknown state ranks last', review('maybe', 900), review('later', 100), 'server'],
    ['equal ranks: the later one', review('later', 100), review('later', 900), 'server'],
    ['equal ranks and times: this device', review('later', 500), review('later', 500), 'local'],
    ['an unreadable side loses', '{oops', review('later', 1), 'server'],
    ['both unreadable: this device', '{oops', '[1', 'local'],
  ] as const)('%s', (_what, local, server, winner) => {
    expect(mergeReview(local, server)).toBe(winner === 'local' ? local : server)
  })
})

describe('snapshot merges', () => {
  const P = (xp: number) => JSON.stringify(progress({ xp }))

  it.each<[string, Snapshot, Snapshot, Snapshot, Snapshot]>([
    ['nothing changed anywhere', { 'talvino.goal': '50' }, { 'talvino.goal': '50' }, { 'talvino.goal': '50' }, { 'talvino.goal': '50' }],
    ['the goal changed here, the server still has the base', { 'talvino.goal': '100' }, { 'talvino.goal': '50' }, { 'talvino.goal': '50' }, { 'talvino.goal': '100' }],
    ['the goal changed on both: this device wins', { 'talvino.goal': '100' }, { 'talvino.goal': '200' }, { 'talvino.goal': '50' }, { 'talvino.goal': '100' }],
    ['only the server changed', { 'talvino.sound': 'true' }, { 'talvino.sound': 'false' }, { 'talvino.sound': 'true' }, { 'talvino.sound': 'false' }],
    ['removed on the server only', { 'talvino.placement': '{}' }, {}, { 'talvino.placement': '{}' }, {}],
    ['removed here, changed there: the server\'s text', {}, { 'talvino.placement': '{"a":2}' }, { 'talvino.placement': '{"a":1}' }, { 'talvino.placement': '{"a":2}' }],
    ['progress changed on both adds up against the base', { 'talvino.progress': P(150) }, { 'talvino.progress': P(120) }, { 'talvino.progress': P(100) }, { 'talvino.progress': P(170) }],
    ['unreadable progress here falls back to this device', { 'talvino.progress': '{broken' }, { 'talvino.progress': P(120) }, { 'talvino.progress': P(100) }, { 'talvino.progress': '{broken' }],
    ['review changed on both: the more final', { 'talvino.review': '{"state":"later","at":5}' }, { 'talvino.review': '{"state":"sent","at":1}' }, {}, { 'talvino.review': '{"state":"sent","at":1}' }],
  ])('three-way: %s', (_what, local, server, base, expected) => {
    expect(threeWayMerge(local, server, base)).toEqual(expected)
  })

  it('first merge: the account wins every key but progress, which adds up', () => {
    const merged = firstMerge(
      { 'talvino.progress': P(30), 'talvino.goal': '100', 'talvino.native': 'fr' },
      { 'talvino.progress': P(70), 'talvino.goal': '20', 'talvino.lists': '[]' },
    )
    expect(merged).toEqual({ 'talvino.progress': P(100), 'talvino.goal': '20', 'talvino.native': 'fr', 'talvino.lists': '[]' })
  })

  it('first merge of an empty device takes everything from the account', () => {
    const server: Snapshot = { 'talvino.progress': P(70), 'talvino.lists': '[{"id":"x"}]', 'talvino.uilang': 'de' }
    expect(firstMerge({}, server)).toEqual(server)
  })

  it('merging a snapshot with itself changes nothing, with or without a base', () => {
    const snapshot: Snapshot = { 'talvino.progress': P(70), 'talvino.goal': '20', 'talvino.review': '{"state":"later","at":1}' }
    expect(firstMerge(snapshot, snapshot)).toEqual(snapshot)
    expect(threeWayMerge(snapshot, snapshot, {})).toEqual(snapshot)
    expect(threeWayMerge(snapshot, snapshot, { 'talvino.progress': P(10) })).toEqual(snapshot)
  })

  it('a change made while a merge was out merges again with the agreed result', () => {
    // Read at 100 XP, the merge with the server's +50 gave 150; meanwhile 10 more were earned.
    const kept = keepLocalChanges({ 'talvino.progress': P(110), 'talvino.goal': '30' }, { 'talvino.progress': P(150), 'talvino.goal': '20' }, { 'talvino.progress': P(100), 'talvino.goal': '20' })
    expect(kept).toEqual({ 'talvino.progress': P(160), 'talvino.goal': '30' })
  })

  it('equality and cleaning look at the synchronised keys only', () => {
    expect(snapshotsEqual({ 'talvino.goal': '1' }, { 'talvino.goal': '1' })).toBe(true)
    expect(snapshotsEqual({ 'talvino.goal': '1' }, {})).toBe(false)
    expect(cleanSnapshot({ 'talvino.goal': '1', 'talvino.account.token': 'x', 'talvino.sound': true })).toEqual({ 'talvino.goal': '1' })
    expect(cleanSnapshot([1])).toEqual({})
  })
})
