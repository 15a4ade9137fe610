// The cost of one answer to the progress store when the learner's record holds 20,000 word
// records (several years of play in a few languages): XP, then the word's record, then the one
// write of the whole document at the end of the task. The baseline is a bare JSON.stringify of
// the same record in the same run, the least any write of the document can cost; the goal is an
// answer at most twice that. `make bench-ui` runs it with NODE_ENV=production, so that Vue runs
// its production build, as in the application.
import { bench, describe } from 'vitest'
import { useProgress } from '../ui/progress/progress'
import { emptyProgress } from '../ui/progress/record'
import { KEYS } from '../ui/shell/keys'
import { activateFreshPinia } from '../ui/testing/activePinia'

const WORDS = 20_000
const NOW = Date.now()
const LANGS = ['en', 'de', 'it', 'es']

function bigRecord() {
  const record = emptyProgress()
  for (let i = 0; i < WORDS; i++) {
    const seen = 1 + (i % 9)
    record.words[`${LANGS[i % LANGS.length]}:theme${i % 148}.word${i}`] = {
      box: i % 6, due: NOW + (i % 17) * 86_400_000, seen, correct: Math.floor(seen / 2),
    }
  }
  for (let day = 0; day < 700; day++) record.xpByDay[`2025-${String(1 + (day % 12)).padStart(2, '0')}-${String(1 + (day % 28)).padStart(2, '0')}`] = 40 + day
  for (let i = 0; i < 100; i++) record.sessions.push({ game: 'cartes', lang: 'en', score: 8, total: 10, xp: 90, at: NOW - i * 60_000 })
  record.xp = 123_450
  return record
}

localStorage.clear()
localStorage.setItem(KEYS.progress, JSON.stringify(bigRecord()))
activateFreshPinia()
const progress = useProgress()
const plain = bigRecord()
const documentChars = JSON.stringify(plain).length

const options = { time: 3000, warmupTime: 500 }
let sink = 0
let word = 0

const GROUP = `one answer with ${WORDS.toLocaleString('en')} word records (${(documentChars / 1e6).toFixed(2)} MB of JSON)`
const BASELINE = 'baseline: JSON.stringify of the record'
const ANSWER = 'answer: addXp + recordAnswer + the write (goal: at most 2× the baseline)'

describe(GROUP, () => {
  bench(BASELINE, () => {
    sink += JSON.stringify(plain).length
  }, options)

  bench(ANSWER, async () => {
    word = (word + 7919) % WORDS
    progress.addXp(10)
    progress.recordAnswer(LANGS[word % LANGS.length]!, `theme${word % 148}.word${word}`, word % 3 !== 0)
    await Promise.resolve() // the queued write runs at the end of the task
    sink += localStorage.getItem(KEYS.progress)!.length
  }, options)
})

export { sink }
