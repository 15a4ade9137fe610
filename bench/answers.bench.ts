// Checks per second of the two answer judges. Each group has a baseline run on the same
// texts in the same run, so the reported ratio does not depend on the machine:
// - checkSentence against a bare longest common subsequence of the case-folded words, which
//   shows what the folding, contraction and number rules cost on top of the alignment;
// - compareAnswer against an equality of the decomposed, case-folded texts.
import { bench, describe } from 'vitest'
import { checkSentence, compareAnswer, type AnswerLang } from '../ui/games/answers'

// Fifteen-word sentences (the longest delivered) with a spoken or typed answer of each kind:
// right, with digits, with contractions, with missing and extra words, with accent faults.
const SENTENCES: [string, string, AnswerLang][] = [
  [
    'On Saturday morning my two brothers and I always walk to the market near the river.',
    'On saturday morning my 2 brothers and I always walk to the market near the river',
    'en',
  ],
  [
    "I don't think we'll have enough time to visit the museum before it closes tonight.",
    'I do not think we will have time to visit museum before it closes tonight',
    'en',
  ],
  [
    'Le samedi matin, mes deux frères et moi allons toujours au marché près de la rivière.',
    'le samedi matin mes deux freres et moi allons toujours au marche pres de la riviere',
    'fr',
  ],
  [
    'Am Samstagmorgen gehen meine zwei Brüder und ich immer zum Markt in der Nähe vom Fluss.',
    'Am Samstagmorgen gehen meine 2 Brueder und ich immer zum Markt in der Naehe vom Fluss',
    'de',
  ],
  [
    'В субботу утром мы с двумя братьями всегда ходим на рынок у самой реки недалеко.',
    'в субботу утром мы с братьями всегда ходим на рынок у реки',
    'ru',
  ],
  [
    'El sábado por la mañana mis dos hermanos y yo siempre vamos al mercado del río.',
    'el sábado por la mañana mis 2 hermanos y yo vamos siempre al mercado del río',
    'es',
  ],
]

const SHORT_ANSWERS: [string, string, AnswerLang][] = [
  ['ecole', "l'école", 'fr'],
  ["I can't", 'I cannot', 'en'],
  ['Strasse', 'die Straße', 'de'],
  ['елка', 'ёлка', 'ru'],
  ["m'n fiets", 'mijn fiets', 'nl'],
  ['la casa', 'la casa', 'es'],
]

function plainWordsCommon(answer: string, expected: string): number {
  const given = answer.toLowerCase().split(/\s+/)
  const wanted = expected.toLowerCase().split(/\s+/)
  const width = wanted.length + 1
  const lengths = new Uint32Array((given.length + 1) * width)
  for (let i = given.length - 1; i >= 0; i--) {
    for (let j = wanted.length - 1; j >= 0; j--) {
      lengths[i * width + j] = given[i] === wanted[j]
        ? lengths[(i + 1) * width + j + 1] + 1
        : Math.max(lengths[(i + 1) * width + j], lengths[i * width + j + 1])
    }
  }
  return lengths[0] / wanted.length
}

// Each iteration judges every pair of its list once (six checks), so checks per second are
// six times "hz"; a batch keeps the timer's own cost out of the cheap baselines.
const OPTIONS = { time: 1500, warmupTime: 300 }
let sink = 0

describe('sentence check, 15 words', () => {
  bench('baseline: LCS of case-folded words', () => {
    for (const [expected, answer] of SENTENCES) sink += plainWordsCommon(answer, expected)
  }, OPTIONS)

  bench('checkSentence', () => {
    for (const [expected, answer, language] of SENTENCES) sink += checkSentence(answer, expected, language).ratio
  }, OPTIONS)
})

describe('whole answer, short', () => {
  bench('baseline: equality of decomposed, case-folded texts', () => {
    for (const [answer, expected] of SHORT_ANSWERS) {
      sink += answer.normalize('NFD').toLowerCase() === expected.normalize('NFD').toLowerCase() ? 1 : 0
    }
  }, OPTIONS)

  bench('compareAnswer', () => {
    for (const [answer, expected, language] of SHORT_ANSWERS) sink += compareAnswer(answer, expected, language).length
  }, OPTIONS)
})

export { sink }
