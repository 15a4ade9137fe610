import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { MAX_SESSIONS, type ProgressRecord } from '../progress/record'
import { cleanSnapshot, firstMerge, keepLocalChanges, mergeProgress, SYNC_KEYS, threeWayMerge, type Snapshot } from './syncMerge'

// XP counted once across devices merging in any order is the seeded simulation's property
// (sync.test.ts, "many devices in random order"); these are the merge's own laws.

const day = fc.constantFrom('2026-12-13', '2026-12-14', '2026-12-15')
const count = fc.nat({ max: 500 })
const progress: fc.Arbitrary<ProgressRecord> = fc
  .record({
    xp: count,
    streak: fc.nat({ max: 30 }),
    bestStreak: fc.nat({ max: 30 }),
    lastDay: fc.oneof(fc.constant(''), day),
    xpByDay: fc.dictionary(day, count),
    words: fc.dictionary(fc.constantFrom('en:w1', 'en:w2', 'fr:w3'), fc.record({ box: fc.nat({ max: 5 }), due: count, seen: count, correct: count })),
    sessions: fc.uniqueArray(fc.record({ game: fc.constantFrom('cartes', 'dictee'), lang: fc.constantFrom('en', 'fr'), score: count, total: count, xp: count, at: count }), {
      selector: (session) => session.at,
      maxLength: 5,
    }),
  })
  .map((record) => ({ ...record, sessions: [...record.sessions].sort((x, y) => y.at - x.at).slice(0, MAX_SESSIONS) }))

// Stored texts: a progress record, something else, or text that is not JSON at all.
const storedText = fc.oneof(progress.map((record) => JSON.stringify(record)), fc.string({ maxLength: 12 }), fc.json({ maxDepth: 2 }))
const snapshot: fc.Arbitrary<Snapshot> = fc
  .subarray([...SYNC_KEYS])
  .chain((keys) => fc.tuple(...keys.map(() => storedText)).map((texts) => Object.fromEntries(keys.map((key, i) => [key, texts[i]])) as Snapshot))

describe('synchronisation merge laws on generated snapshots', () => {
  it('merging a snapshot with itself changes nothing, whatever the base', () => {
    fc.assert(
      fc.property(snapshot, snapshot, (same, base) => {
        expect(firstMerge(same, same)).toEqual(same)
        expect(threeWayMerge(same, same, base)).toEqual(same)
      }),
    )
  })

  it('a progress record merged with itself over itself is the same record', () => {
    fc.assert(
      fc.property(progress, (record) => {
        expect(mergeProgress(record, record, record)).toEqual(record)
      }),
    )
  })

  it('a device that changed nothing while a merge was out keeps the merge', () => {
    fc.assert(
      fc.property(snapshot, snapshot, snapshot, (local, server, base) => {
        const merged = threeWayMerge(local, server, base)
        expect(keepLocalChanges(local, merged, local)).toEqual(merged)
      }),
    )
  })

  it('reads any server reply into synchronised keys with text values only', () => {
    fc.assert(
      fc.property(fc.oneof(fc.anything(), fc.dictionary(fc.constantFrom(...SYNC_KEYS, '__proto__', 'x'), fc.anything())), (reply) => {
        const clean = cleanSnapshot(reply)
        for (const [key, value] of Object.entries(clean)) {
          expect(SYNC_KEYS).toContain(key)
          expect(typeof value).toBe('string')
        }
      }),
    )
  })
})
