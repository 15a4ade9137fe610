import { describe, expect, it } from 'vitest'
import sample from './fixtures/nombres-sample.txt?raw'
import { buildNumberWords, digitsToWords } from './numbers'
import type { ContentLang } from '../../content/themeFile'
import type { AnswerLang } from './text'

const table = buildNumberWords(sample)

describe('buildNumberWords', () => {
  const cardinals: [ContentLang, number, string[]][] = [
    ['en', 3, ['three']],
    ['en', 100, ['one hundred', 'a hundred', 'hundred']],
    ['fr', 1, ['un', 'une']],
    ['fr', 21, ['vingt et un', 'vingt et une']],
    ['fr', 80, ['quatre-vingts', 'quatre-vingt']],
    ['fr', 100, ['cent']],
    ['it', 1, ['uno', 'un', 'una']],
    ['es', 1, ['uno', 'un', 'una']],
    ['es', 21, ['veintiuno', 'veintiún', 'veintiuna']],
    ['es', 100, ['cien', 'ciento']],
    ['de', 1, ['eins', 'ein', 'eine', 'einen', 'einem', 'einer']],
    ['de', 100, ['hundert', 'einhundert']],
    ['ru', 1, ['один', 'одна', 'одно']],
    ['ru', 2, ['два', 'две']],
    ['ru', 100, ['сто']],
    ['nl', 1, ['één', 'een']],
    ['nl', 0, ['nul']],
  ]
  it.each(cardinals)('cardinal %s %i', (language, value, forms) => {
    expect(table[language].cardinal.get(value)).toEqual(forms)
  })

  const ordinals: [ContentLang, number, string[]][] = [
    ['en', 1, ['first']],
    ['nl', 3, ['derde']],
    ['fr', 1, ['premier', 'première', 'premiers', 'premières']],
    ['fr', 3, ['troisième', 'troisièmes']],
    ['it', 2, ['secondo', 'seconda', 'secondi', 'seconde']],
    ['es', 1, ['primero', 'primera', 'primeros', 'primeras', 'primer']],
    ['es', 3, ['tercero', 'tercera', 'terceros', 'terceras', 'tercer']],
    ['es', 2, ['segundo', 'segunda', 'segundos', 'segundas']],
    ['de', 3, ['dritte', 'dritten', 'dritter', 'drittes', 'drittem']],
    ['ru', 1, ['первый', 'первый', 'первой', 'первая', 'первое', 'первые', 'первого', 'первому', 'первым', 'первом', 'первую', 'первой', 'первых', 'первыми']],
    ['ru', 3, ['третий', 'третий', 'третья', 'третье', 'третьи', 'третьего', 'третьему', 'третьим', 'третьем', 'третью', 'третьей']],
    ['ru', 8, ['восьмой', 'восьмый', 'восьмой', 'восьмая', 'восьмое', 'восьмые', 'восьмого', 'восьмому', 'восьмым', 'восьмом', 'восьмую', 'восьмой', 'восьмых', 'восьмыми']],
  ]
  it.each(ordinals)('ordinal %s %i', (language, value, forms) => {
    expect(table[language].ordinal.get(value)).toEqual(forms)
  })

  it('skips rows that are not known numbers or do not have seven cells', () => {
    expect(table.fr.cardinal.has(4)).toBe(false)
    expect([...table.en.cardinal.keys()].sort((a, b) => a - b)).toEqual([0, 1, 2, 3, 21, 80, 100])
    expect([...table.en.ordinal.keys()].sort((a, b) => a - b)).toEqual([1, 2, 3, 8])
  })

  it('gives empty maps for an empty text', () => {
    const empty = buildNumberWords('')
    expect(empty.de.cardinal.size + empty.de.ordinal.size).toBe(0)
  })
})

describe('digitsToWords', () => {
  const cases: [string, string, AnswerLang, string][] = [
    ['I have 3 cats', 'I have three cats.', 'en', 'I have three cats'],
    ['I have 3 cats', 'I have two cats.', 'en', 'I have three cats'],
    // The extra form found in the expected text wins over the cell.
    ['Tengo 21 años', 'Tengo veintiún años.', 'es', 'Tengo veintiún años'],
    ['Tengo 21 años', 'Tengo veintiuna casas.', 'es', 'Tengo veintiuna años'],
    ['Tengo 21 años', 'Tengo VEINTIUN años.', 'es', 'Tengo veintiún años'],
    ['Ich habe 1 Hund', 'Ich habe einen Hund.', 'de', 'Ich habe einen Hund'],
    ['Ich habe 1 Katze', 'Ich habe eine Katze.', 'de', 'Ich habe eine Katze'],
    ['Ich habe 1 Katze', 'Ich habe keine Katze.', 'de', 'Ich habe eins Katze'],
    ['quatre 80', 'Il a quatre-vingt-deux ans.', 'fr', 'quatre quatre-vingts'],
    ['80 ans', 'quatre-vingt ans', 'fr', 'quatre-vingt ans'],
    ['100 hundred', 'a hundred people', 'en', 'a hundred hundred'],
    ['У меня 2 кошки', 'У меня две кошки.', 'ru', 'У меня две кошки'],
    // Ordinal suffixes, in any case.
    ['Il est arrivé 3e', 'Il est arrivé troisième.', 'fr', 'Il est arrivé troisième'],
    ['Il est arrivé 3E', 'Il est arrivé troisième.', 'fr', 'Il est arrivé troisième'],
    ['la 1re fois', 'la première fois', 'fr', 'la première fois'],
    ['la 1ère fois', 'la première fois', 'fr', 'la première fois'],
    ['le 3ème', 'le troisième', 'fr', 'le troisième'],
    ['the 1st day', 'the first day', 'en', 'the first day'],
    ['the 2ND day', 'the second day', 'en', 'the second day'],
    ['el 1.º día', 'el primer día', 'es', 'el primer día'],
    ['la 3ª vez', 'la tercera vez', 'es', 'la tercera vez'],
    ['il 2° posto', 'il secondo posto', 'it', 'il secondo posto'],
    ['de 8ste', 'de achtste keer', 'nl', 'de achtste'],
    ['3-й этаж', 'третий этаж', 'ru', 'третий этаж'],
    ['3-я улица', 'третья улица', 'ru', 'третья улица'],
    ['1-Й раз', 'первый раз', 'ru', 'первый раз'],
    // A single full stop: cardinals first, then ordinals.
    ['der 3. Platz', 'der Dritter Platz', 'de', 'der dritter Platz'],
    ['Ich bin 3.', 'Ich bin drei.', 'de', 'Ich bin drei'],
    ['3e.', 'Il est troisième.', 'fr', '3e.'],
    // Trailing ? ! , ; : are dropped with the conversion, other punctuation blocks it.
    ['Sind es 3?', 'Sind es drei?', 'de', 'Sind es drei'],
    ['3, 2, 1!', 'drei, zwei, eins!', 'de', 'drei zwei eins'],
    ['(3)', 'drei', 'de', '(3)'],
    ['¿3?', 'tres', 'es', '¿3?'],
    // Values outside the table stay; a number with no cardinal form falls back to its ordinals.
    ["J'ai 25 ans", "J'ai vingt-cinq ans.", 'fr', "J'ai 25 ans"],
    ['4 chats', 'quatre chats', 'fr', '4 chats'],
    ['8 ans', 'huitième', 'fr', 'huitième ans'],
    ['12345678', 'x', 'en', '12345678'],
    ['3rd', 'third', 'en', 'third'],
    ['3x', 'three', 'en', '3x'],
    // Whole words only: "un" does not match inside "une", nor "ein" inside "einen".
    ['1 chat', 'une chatte et un chat', 'fr', 'un chat'],
    ['1 pomme', 'une pomme', 'fr', 'une pomme'],
    // Spacing of the answer is kept.
    ['a  3\tb', 'three', 'en', 'a  three\tb'],
    // No language: no table, nothing changes.
    ['I have 3 cats', 'I have three cats.', undefined, 'I have 3 cats'],
  ]
  it.each(cases)('%j against %j in %s', (answer, expected, language, converted) => {
    expect(digitsToWords(answer, expected, language, table)).toBe(converted)
  })
})
