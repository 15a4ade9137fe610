// A seeded random source for tests (mulberry32): the same seed gives the same sequence, so a
// shuffled deck or a re-queued card lands in the same place on every run.

import type { Random } from '../items'

export function seededRandom(seed: number): Random {
  let state = seed >>> 0
  return () => {
    state = (state + 0x6d2b79f5) >>> 0
    let x = state
    x = Math.imul(x ^ (x >>> 15), x | 1)
    x ^= x + Math.imul(x ^ (x >>> 7), x | 61)
    return ((x ^ (x >>> 14)) >>> 0) / 4294967296
  }
}

/** A source that returns the given numbers in turn, then repeats the last one. */
export function scriptedRandom(...values: number[]): Random {
  let index = 0
  return () => values[Math.min(index++, values.length - 1)] ?? 0
}
