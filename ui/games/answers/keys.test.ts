import { describe, expect, it } from 'vitest'
import { tokenKeys } from './keys'
import { tokenize, type AnswerLang } from './text'

const keysOf = (text: string, language: AnswerLang) => tokenKeys(tokenize(text), language)

describe('tokenKeys', () => {
  const cases: [string, AnswerLang, string[][]][] = [
    // English contractions, also when no language is given.
    ['I cannot', 'en', [['i'], ['can', 'not']]],
    ["I can't", 'en', [['i'], ['can', 'not']]],
    ["won't", 'en', [['will', 'not']]],
    ["shan't", 'en', [['shall', 'not']]],
    ["Don't", 'en', [['do', 'not']]],
    ["isn't", 'en', [['is', 'not']]],
    ["let's go", 'en', [['let', 'us'], ['go']]],
    ["I'm", 'en', [['i', 'am']]],
    ["you're", 'en', [['you', 'are']]],
    ["they've", undefined, [['they', 'have']]],
    ["we'll", null, [['we', 'will']]],
    ["He's", 'en', [['he', "'s"]]],
    ["she'd", 'en', [['she', "'d"]]],
    ['That’s', 'en', [['that', "'s"]]],
    ["there's", 'en', [['there', "'s"]]],
    // Only pronouns contract: a possessive stays one key.
    ["John's", 'en', [["john's"]]],
    ["dog'll", 'en', [["dog'll"]]],
    // Letters a to z only before "n't".
    ["naïven't", 'en', [["naïven't"]]],
    // Object-prototype names are plain words.
    ["constructorn't", 'en', [['constructor', 'not']]],
    ['constructor', 'nl', [['constructor']]],
    // "is/has" after a pronoun become "'s", "would/had" become "'d"; the previous key is read unrewritten.
    ['He is here', 'en', [['he'], ["'s"], ['here']]],
    ['he has gone', 'en', [['he'], ["'s"], ['gone']]],
    ['she would', 'en', [['she'], ["'d"]]],
    ['they had', undefined, [['they'], ["'d"]]],
    ["it isn't", 'en', [['it'], ["'s", 'not']]],
    ['The dog is here', 'en', [['the'], ['dog'], ['is'], ['here']]],
    ['What is it is', 'en', [['what'], ["'s"], ['it'], ["'s"]]],
    ["he's has", 'en', [['he', "'s"], ['has']]],
    // Other languages keep English forms as they are.
    ["can't", 'fr', [["can't"]]],
    ['il is', 'fr', [['il'], ['is']]],
    // German "'s" after letters a to z, ä, ö, ü, ß.
    ["Wie geht's?", 'de', [['wie'], ['geht', 'es']]],
    ["gibt’s", 'de', [['gibt', 'es']]],
    ["heißt's", 'de', [['heißt', 'es']]],
    ["geht's", 'en', [["geht's"]]],
    // Dutch whole-key contractions.
    ["m'n fiets", 'nl', [['mijn'], ['fiets']]],
    ["Z’n boek", 'nl', [['zijn'], ['boek']]],
    ["'t is 'k weet", 'nl', [['het'], ['is'], ['ik'], ['weet']]],
    ["m'n", 'de', [["m'n"]]],
    // Russian and Romance words are their own key.
    ['Всё хорошо', 'ru', [['всё'], ['хорошо']]],
    ["L'école", 'fr', [["l'école"]]],
  ]
  it.each(cases)('%j in %s', (text, language, keys) => {
    expect(keysOf(text, language)).toEqual(keys)
  })
})
