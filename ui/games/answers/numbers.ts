// Number words: a learner may write "3" for "three" or "3e" for "troisième". The words come
// from the rows of the numbers theme, so the table and the content can never disagree.
import { CONTENT_COLUMNS, type ContentLang } from '../../content/themeFile'
import { normalizeText, stripAccents, type AnswerLang } from './text'

export interface NumberForms {
  cardinal: Map<number, string[]>
  ordinal: Map<number, string[]>
}

export type NumberWords = Record<ContentLang, NumberForms>

const ENGLISH_CARDINALS = new Map<string, number>([
  ['zero', 0], ['one', 1], ['two', 2], ['three', 3], ['four', 4], ['five', 5], ['six', 6],
  ['seven', 7], ['eight', 8], ['nine', 9], ['ten', 10], ['eleven', 11], ['twelve', 12],
  ['thirteen', 13], ['fourteen', 14], ['fifteen', 15], ['sixteen', 16], ['seventeen', 17],
  ['eighteen', 18], ['nineteen', 19], ['twenty', 20], ['twenty-one', 21], ['twenty-two', 22],
  ['thirty', 30], ['forty', 40], ['fifty', 50], ['sixty', 60], ['seventy', 70], ['eighty', 80],
  ['ninety', 90], ['one hundred', 100], ['two hundred', 200], ['five hundred', 500],
  ['one thousand', 1000], ['one million', 1000000],
])

const ENGLISH_ORDINALS = new Map<string, number>([
  ['first', 1], ['second', 2], ['third', 3], ['fourth', 4], ['fifth', 5], ['sixth', 6],
  ['seventh', 7], ['eighth', 8], ['ninth', 9], ['tenth', 10],
])

/** Forms a learner's digits may stand for besides the cell itself (gender, case, short forms). */
const EXTRA_CARDINALS: Record<ContentLang, Record<number, string[]>> = {
  en: { 100: ['a hundred', 'hundred'], 1000: ['a thousand', 'thousand'], 1000000: ['a million', 'million'] },
  fr: { 1: ['une'], 21: ['vingt et une'], 80: ['quatre-vingt'], 1000000: ['million'] },
  it: { 1: ['un', 'una'], 1000000: ['milione'] },
  es: {
    1: ['un', 'una'], 21: ['veintiún', 'veintiuna'], 100: ['ciento'], 200: ['doscientas'],
    500: ['quinientas'], 1000000: ['millón'],
  },
  de: { 1: ['ein', 'eine', 'einen', 'einem', 'einer'], 100: ['einhundert'], 1000: ['eintausend'], 1000000: ['million'] },
  ru: { 1: ['одна', 'одно'], 2: ['две'] },
  nl: { 1: ['een'], 1000000: ['miljoen'] },
}

function replaceEnding(word: string, ending: string, replacements: string[]): string[] {
  const stem = word.slice(0, word.length - ending.length)
  return replacements.map((replacement) => stem + replacement)
}

const RUSSIAN_SOFT_ENDINGS = ['ий', 'ья', 'ье', 'ьи', 'ьего', 'ьему', 'ьим', 'ьем', 'ью', 'ьей']
const RUSSIAN_HARD_ENDINGS = ['ый', 'ой', 'ая', 'ое', 'ые', 'ого', 'ому', 'ым', 'ом', 'ую', 'ой', 'ых', 'ыми']

/** The inflected forms of an ordinal cell (lower-cased): gender, number and case. */
function ordinalForms(language: ContentLang, word: string): string[] {
  switch (language) {
    case 'it':
      return word.endsWith('o') ? replaceEnding(word, 'o', ['o', 'a', 'i', 'e']) : [word]
    case 'es': {
      const forms = word.endsWith('o') ? replaceEnding(word, 'o', ['o', 'a', 'os', 'as']) : [word]
      return word === 'primero' || word === 'tercero' ? [...forms, word.slice(0, -1)] : forms
    }
    case 'fr':
      return word === 'premier' ? ['premier', 'première', 'premiers', 'premières'] : [word, word + 's']
    case 'de':
      return word.endsWith('e') ? replaceEnding(word, 'e', ['e', 'en', 'er', 'es', 'em']) : [word]
    case 'ru': {
      if (word.endsWith('ий')) return [word, ...replaceEnding(word, 'ий', RUSSIAN_SOFT_ENDINGS)]
      const ending = ['ый', 'ой'].find((candidate) => word.endsWith(candidate)) ?? ''
      return [word, ...replaceEnding(word, ending, RUSSIAN_HARD_ENDINGS)]
    }
    default:
      return [word]
  }
}

function append(map: Map<number, string[]>, value: number, forms: string[]): void {
  map.set(value, [...(map.get(value) ?? []), ...forms])
}

/**
 * Builds the table from the raw numbers theme file. Only rows whose English cell names one
 * of the known numbers count; headers, comments, sentences and other rows are skipped.
 */
export function buildNumberWords(rawThemeText: string): NumberWords {
  const table = Object.fromEntries(
    CONTENT_COLUMNS.map((language) => [language, { cardinal: new Map(), ordinal: new Map() }]),
  ) as NumberWords
  for (const line of rawThemeText.split('\n')) {
    const cells = line.trim().split('|').map((cell) => cell.trim())
    if (cells.length !== CONTENT_COLUMNS.length) continue
    const english = cells[0].toLowerCase()
    const cardinal = ENGLISH_CARDINALS.get(english)
    const ordinal = ENGLISH_ORDINALS.get(english)
    if (cardinal === undefined && ordinal === undefined) continue
    CONTENT_COLUMNS.forEach((language, column) => {
      const word = cells[column].toLowerCase()
      if (cardinal !== undefined) {
        append(table[language].cardinal, cardinal, [word, ...(EXTRA_CARDINALS[language][cardinal] ?? [])])
      } else {
        append(table[language].ordinal, ordinal!, ordinalForms(language, word))
      }
    })
  }
  return table
}

const TRAILING_PUNCTUATION = /[?!,;:]+$/
const NUMBER_WORD =
  /^(\d{1,7})(?:(st|nd|rd|th|er|re|ère|e|ème|eme|de|ste|º|°|ª|\.º|\.ª|-й|-я|-е|-го|-ый|-ая|-ой)|(\.))?$/iu

function candidatesFor(word: string, forms: NumberForms): string[] {
  const match = NUMBER_WORD.exec(word.replace(TRAILING_PUNCTUATION, ''))
  if (!match) return []
  const value = Number(match[1])
  const ordinals = forms.ordinal.get(value) ?? []
  if (match[2] !== undefined) return ordinals
  const cardinals = forms.cardinal.get(value) ?? []
  return word.endsWith('.') || cardinals.length === 0 ? [...cardinals, ...ordinals] : cardinals
}

/**
 * Replaces the digits of an answer by the number word the expected text uses ("21" against
 * "veintiún" gives "veintiún"), or by the first form when the expected text has none of them.
 * Digits the table does not know ("25"), digits the expected text has too, and all text without a
 * language stay as they are.
 */
export function digitsToWords(answer: string, expected: string, language: AnswerLang, table: NumberWords): string {
  if (!language) return answer
  const forms = table[language]
  const comparable = (text: string) => ` ${stripAccents(normalizeText(text), language)} `
  const expectedText = comparable(expected)
  return answer
    .split(/(\s+)/)
    .map((piece) => {
      const candidates = candidatesFor(piece, forms)
      // Digits the expected text writes as digits ("le 3 mars") are already the right answer.
      if (candidates.length === 0 || expectedText.includes(comparable(piece))) return piece
      return candidates.find((candidate) => expectedText.includes(comparable(candidate))) ?? candidates[0]
    })
    .join('')
}
