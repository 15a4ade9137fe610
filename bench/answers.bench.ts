// Checks per second of the two answer judges. Each group has a baseline run on the same
// texts in the same run, so the reported "times slower" ratio does not depend on the machine:
// - checkSentence against a case-folded word-by-word equality of the two texts;
// - compareAnswer against a case-folded string equality.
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

function plainWordsEqual(answer: string, expected: string): number {
  const given = answer.toLowerCase().split(/\s+/)
  const wanted = expected.toLowerCase().split(/\s+/)
  let same = 0
  for (let index = 0; index < wanted.length; index++) if (given[index] === wanted[index]) same++
  return same / wanted.length
}

// Each iteration judges one pair, taken in turn, so "hz" reads as checks per second.
let turn = 0
let sink = 0
const next = <T>(items: T[]): T => items[turn++ % items.length]

describe('sentence check, 15 words', () => {
  bench('baseline: case-folded word equality', () => {
    const [expected, answer] = next(SENTENCES)
    sink += plainWordsEqual(answer, expected)
  })

  bench('checkSentence', () => {
    const [expected, answer, language] = next(SENTENCES)
    sink += checkSentence(answer, expected, language).ratio
  })
})

describe('whole answer, short', () => {
  bench('baseline: case-folded string equality', () => {
    const [answer, expected] = next(SHORT_ANSWERS)
    sink += answer.toLowerCase() === expected.toLowerCase() ? 1 : 0
  })

  bench('compareAnswer', () => {
    const [answer, expected, language] = next(SHORT_ANSWERS)
    sink += compareAnswer(answer, expected, language).length
  })
})

export { sink }
