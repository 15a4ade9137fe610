// The cost of merging this device's progress record with the account's copy against the last
// agreed record, each holding 20,000 word records. The baseline is a bare JSON.parse of the two
// records in the same run; the goal is a merge within 50 ms on the development machine, reported
// here as its multiple of the baseline. The "whole key" case is what a synchronisation does:
// parse the three texts, check them, merge and write the result as text.
import { bench, describe } from 'vitest'
import { emptyProgress, type ProgressRecord } from '../ui/progress/record'
import { mergeProgress, threeWayMergeKey } from '../ui/account/syncMerge'

const WORDS = 20_000
const NOW = Date.now()
const LANGS = ['en', 'de', 'it', 'es']

// Two devices that share most words: each has answered some of them more often since the base.
function record(seenShift: number, xp: number): ProgressRecord {
  const result = emptyProgress()
  for (let i = 0; i < WORDS; i++) {
    const seen = 1 + ((i + seenShift) % 9)
    result.words[`${LANGS[i % LANGS.length]}:theme${i % 148}.word${i + (i % 5 === 0 ? seenShift * WORDS : 0)}`] = {
      box: i % 6, due: NOW + ((i + seenShift) % 17) * 86_400_000, seen, correct: Math.floor(seen / 2),
    }
  }
  for (let day = 0; day < 700; day++) result.xpByDay[`2025-${String(1 + (day % 12)).padStart(2, '0')}-${String(1 + (day % 28)).padStart(2, '0')}-${day}`] = 40 + day + seenShift
  for (let i = 0; i < 100; i++) result.sessions.push({ game: 'cartes', lang: 'en', score: 8, total: 10, xp: 90, at: NOW - i * 60_000 - seenShift })
  result.xp = xp
  result.lastDay = '2026-12-15'
  return result
}

const base = record(0, 100_000)
const local = record(1, 100_500)
const server = record(2, 100_300)
const texts = { local: JSON.stringify(local), server: JSON.stringify(server), base: JSON.stringify(base) }
const options = { time: 3000, warmupTime: 500 }
let sink = 0

describe(`merge of two progress records of ${WORDS.toLocaleString('en')} words with a base (${(texts.local.length / 1e6).toFixed(2)} MB of JSON each)`, () => {
  bench('baseline: JSON.parse of the two records', () => {
    sink += Object.keys((JSON.parse(texts.local) as ProgressRecord).words).length
    sink += Object.keys((JSON.parse(texts.server) as ProgressRecord).words).length
  }, options)

  bench('progress merge of the two parsed records (goal: within 50 ms)', () => {
    sink += mergeProgress(local, server, base).xp
  }, options)

  bench('whole key: parse the three texts, merge, write the text', () => {
    sink += threeWayMergeKey('talvino.progress', texts.local, texts.server, texts.base)!.length
  }, options)
})

export { sink }
