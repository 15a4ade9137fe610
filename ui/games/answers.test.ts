import { describe, expect, it } from 'vitest'
import nombres from '../content/themes/nombres.txt?raw'
import { CONTENT_COLUMNS } from '../content/themeFile'
import { alignWords, checkSentence, compareAnswer, compareWord, type AnswerLang, type AnswerVerdict } from './answers'
import { buildNumberWords } from './answers/numbers'

type VerdictCase = [string, string, AnswerLang, AnswerVerdict]

describe('compareAnswer', () => {
  const cases: VerdictCase[] = [
    // Case, punctuation, spacing and apostrophes never count.
    ['Je ne sais pas', 'je ne sais pas.', 'fr', 'exact'],
    ['Comment ça va?', 'Comment ça va ?', 'fr', 'exact'],
    ['  je  NE sais   pas ', 'Je ne sais pas.', 'fr', 'exact'],
    ['J’ai faim', "J'ai faim.", 'fr', 'exact'],
    ['¿CÓMO ESTÁS?', '¿Cómo estás?', 'es', 'exact'],
    ['« Oui » — dit-il…', 'Oui, dit-il.', 'fr', 'exact'],
    // A missing, wrong or extra diacritic.
    ['ecole', 'école', 'fr', 'accents'],
    ['écolé', 'école', 'fr', 'accents'],
    ['Como estas', '¿Cómo estás?', 'es', 'accents'],
    ['citta', 'città', 'it', 'accents'],
    // German spells umlauts and ß out; only in German.
    ['Strasse', 'Straße', 'de', 'accents'],
    ['Straße', 'Strasse', 'de', 'accents'],
    ['schoen', 'schön', 'de', 'accents'],
    ['Strase', 'Straße', 'de', 'wrong'],
    ['Strasse', 'Straße', 'fr', 'wrong'],
    ['schon', 'schön', 'de', 'wrong'],
    // Russian keeps й apart from и.
    ['елка', 'ёлка', 'ru', 'accents'],
    ['иод', 'йод', 'ru', 'wrong'],
    ['иод', 'йод', 'fr', 'accents'],
    // English contractions, with English or no language.
    ["He's here", 'He is here', 'en', 'exact'],
    ['He is here', "He's here", 'en', 'exact'],
    ["He's gone", 'He has gone', 'en', 'exact'],
    ["I can't", 'I cannot', 'en', 'exact'],
    ['I can’t', 'I cannot', 'en', 'exact'],
    ["won't", 'will not', 'en', 'exact'],
    ["I'd go", 'I would go', 'en', 'exact'],
    ["She'd left", 'She had left', 'en', 'exact'],
    ["Let's go!", 'Let us go.', 'en', 'exact'],
    ["It isn't", "It's not", 'en', 'exact'],
    ["They're here", 'They are here', undefined, 'exact'],
    ["I can't", 'I cannot', 'fr', 'wrong'],
    ["John's here", 'John is here', 'en', 'wrong'],
    // German and Dutch contractions.
    ["Wie geht's?", 'Wie geht es?', 'de', 'exact'],
    ["m'n fiets", 'mijn fiets', 'nl', 'exact'],
    ["'t is koud", 'Het is koud.', 'nl', 'exact'],
    // The article is part of a whole answer; a hyphen is part of a word.
    ['chat', 'le chat', 'fr', 'wrong'],
    ['grand mère', 'grand-mère', 'fr', 'wrong'],
    // Nothing typed is never right, not even "accents".
    ['', 'école', 'fr', 'wrong'],
    ['  ?! ', 'école', 'fr', 'wrong'],
    ['chat', '', 'fr', 'wrong'],
  ]
  it.each(cases)('%j against %j in %s is %s', (answer, expected, language, verdict) => {
    expect(compareAnswer(answer, expected, language)).toBe(verdict)
  })
})

describe('compareWord', () => {
  const cases: VerdictCase[] = [
    ['breed', 'to breed (animals)', 'en', 'exact'],
    ['to breed', 'to breed (animals)', 'en', 'exact'],
    ['chat', 'le chat', 'fr', 'exact'],
    ['le chat', 'chat', 'fr', 'exact'],
    ['cafe', 'le café', 'fr', 'accents'],
    ['hotel', "l'hôtel", 'fr', 'accents'],
    ['Hund', 'der Hund', 'de', 'exact'],
    ['Strasse', 'die Straße', 'de', 'accents'],
    ['culture', 'la culture (agricole)', 'fr', 'exact'],
    ['gatto', 'il gatto', 'it', 'exact'],
    ['niño', 'el niño', 'es', 'exact'],
    ['dont', "don't", 'en', 'wrong'],
    // Dutch articles are not optional.
    ['fiets', 'de fiets', 'nl', 'wrong'],
    ['de fiets', 'de fiets', 'nl', 'exact'],
    ['chien', 'le chat', 'fr', 'wrong'],
    ['', 'le chat', 'fr', 'wrong'],
    ['(animals)', 'to breed (animals)', 'en', 'wrong'],
  ]
  it.each(cases)('%j against %j in %s is %s', (answer, expected, language, verdict) => {
    expect(compareWord(answer, expected, language)).toBe(verdict)
  })
})

describe('alignWords', () => {
  const marks = (words: { text: string; ok: boolean }[]) => words.map((word) => `${word.text}${word.ok ? '' : '✗'}`).join(' ')

  it.each([
    ['the cat eats fish now', 'The cat eats the fish.', 'en', 'the cat eats fish now✗', 'The cat eats the✗ fish'],
    // On a tie the answer key is skipped, so the expected text's first word is the one kept.
    ['blue red', 'red blue', 'en', 'blue✗ red', 'red blue✗'],
    ['un deux trois', 'trois deux un', 'fr', 'un✗ deux✗ trois', 'trois deux✗ un✗'],
    // A contraction is right only when both of its keys are found.
    ["I don't", 'I do.', 'en', "I don't✗", 'I do'],
    ['I do not', "I don't.", 'en', 'I do not', "I don't"],
    ["He's here", 'He is here.', 'en', "He's here", 'He is here'],
    // Keys are compared without diacritics, each language its own way.
    ['Das ist die Strasse', 'Das ist die Straße.', 'de', 'Das ist die Strasse', 'Das ist die Straße'],
    ['иод', 'йод', 'ru', 'иод✗', 'йод✗'],
    ['елка', 'ёлка', 'ru', 'елка', 'ёлка'],
    ['C’est l’école', "C'est l'école.", 'fr', "C'est l'école", "C'est l'école"],
    ['', 'Je ne sais pas.', 'fr', '', 'Je✗ ne✗ sais✗ pas✗'],
    ['Bonjour', '', 'fr', 'Bonjour✗', ''],
  ])('%j against %j in %s', (answer, expected, language, answerMarks, expectedMarks) => {
    const aligned = alignWords(answer, expected, language as AnswerLang)
    expect(marks(aligned.answer)).toBe(answerMarks)
    expect(marks(aligned.expected)).toBe(expectedMarks)
  })
})

describe('checkSentence', () => {
  const cases: [string, string, AnswerLang, 'exact' | 'close' | 'wrong', number][] = [
    ['I have 3 cats', 'I have three cats.', 'en', 'exact', 1],
    ['I have two cats', 'I have three cats.', 'en', 'wrong', 0.75],
    ['Yes I have three cats', 'I have three cats.', 'en', 'close', 1],
    ['the cat eats fish now', 'The cat eats the fish.', 'en', 'close', 0.8],
    ['', 'I have three cats.', 'en', 'wrong', 0],
    ['Tengo 21 años', 'Tengo veintiún años.', 'es', 'exact', 1],
    ['Ich habe 1 Hund', 'Ich habe einen Hund.', 'de', 'exact', 1],
    ['Il est arrivé 3e', 'Il est arrivé troisième.', 'fr', 'exact', 1],
    ["J'ai 25 ans", "J'ai vingt-cinq ans.", 'fr', 'wrong', 2 / 3],
    // Accents alone never fault a sentence.
    ['Il est arrive troisieme', 'Il est arrivé troisième.', 'fr', 'exact', 1],
    ['Ich wohne in der Strasse', 'Ich wohne in der Straße.', 'de', 'exact', 1],
    // Contractions and numbers side by side, typographic apostrophes.
    ['It’s my 1st day', "It's my first day.", 'en', 'exact', 1],
    ['He is 3', "He's three.", 'en', 'exact', 1],
    ["I can't count to 10", 'I cannot count to ten.', 'en', 'exact', 1],
    ['Ho trent’anni', "Ho trent'anni.", 'it', 'exact', 1],
    // Ordinals in each language.
    ['Ich wohne im 3. Stock', 'Ich wohne im dritten Stock.', 'de', 'exact', 1],
    ['Vivo en el 3er piso', 'Vivo en el tercer piso.', 'es', 'exact', 1],
    ['Es mi 1.º día', 'Es mi primer día.', 'es', 'exact', 1],
    ['Elle est arrivée 1re', 'Elle est arrivée première.', 'fr', 'exact', 1],
    ['È il mio 1º giorno', 'È il mio primo giorno.', 'it', 'exact', 1],
    ['Это мой 1-й день', 'Это мой первый день.', 'ru', 'exact', 1],
    ['Я живу на 3-м этаже', 'Я живу на третьем этаже.', 'ru', 'close', 0.8],
    ['Ik woon op de 3de verdieping', 'Ik woon op de derde verdieping.', 'nl', 'exact', 1],
    ['У меня 2 брата', 'У меня два брата.', 'ru', 'exact', 1],
    ['Ik heb 1 zus', 'Ik heb één zus.', 'nl', 'exact', 1],
    // Digits the expected sentence writes as digits stay digits.
    ['Il est né le 3 mars.', 'Il est né le 3 mars.', 'fr', 'exact', 1],
    ['am 3. März', 'Am 3. März.', 'de', 'exact', 1],
    ['I have 3 cats', 'I have 3 cats.', 'en', 'exact', 1],
    ['I have three cats', 'I have 3 cats.', 'en', 'wrong', 0.75],
    // Without a language digits stay digits.
    ['I have 3 cats', 'I have three cats.', undefined, 'wrong', 0.75],
    // A sentence with no words cannot be matched.
    ['Hello', '', 'en', 'wrong', 0],
    ['', '…', 'en', 'wrong', 0],
  ]
  it.each(cases)('%j against %j in %s is %s', (answer, expected, language, verdict, ratio) => {
    const check = checkSentence(answer, expected, language)
    expect(check.verdict).toBe(verdict)
    expect(check.ratio).toBeCloseTo(ratio, 10)
  })

  it('returns the expected words as tokenised, with their marks', () => {
    expect(checkSentence('I have 2 cats', 'I have three cats!', 'en').expected).toEqual([
      { text: 'I', ok: true },
      { text: 'have', ok: true },
      { text: 'three', ok: false },
      { text: 'cats', ok: true },
    ])
  })
})

describe('number words of the numbers theme', () => {
  const table = buildNumberWords(nombres)
  const cardinalValues = [
    ...Array.from({ length: 23 }, (_, value) => value), 30, 40, 50, 60, 70, 80, 90, 100, 200, 500, 1000, 1000000,
  ]

  it.each(CONTENT_COLUMNS)('the theme names every number answer checking reads in %s', (language) => {
    expect(cardinalValues.filter((value) => !table[language].cardinal.get(value)?.length)).toEqual([])
    expect([1, 2, 3, 4, 5, 6, 7, 8, 9, 10].filter((value) => !table[language].ordinal.get(value)?.length)).toEqual([])
  })

  it.each(CONTENT_COLUMNS)('digits reach every cardinal and ordinal form in %s', (language) => {
    const missed: string[] = []
    for (const [value, forms] of table[language].cardinal) {
      for (const form of forms) {
        if (checkSentence(String(value), form, language).verdict !== 'exact') missed.push(`${value} → ${form}`)
      }
    }
    for (const [value, forms] of table[language].ordinal) {
      for (const form of forms) {
        if (checkSentence(`${value}.`, form, language).verdict !== 'exact') missed.push(`${value}. → ${form}`)
      }
    }
    expect(missed).toEqual([])
  })
})
