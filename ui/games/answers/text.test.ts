import { describe, expect, it } from 'vitest'
import { hintMask, normalizeText, sameWord, stripAccents, stripNotes, tokenize, wordKey } from './text'
import type { AnswerLang } from './text'

describe('normalizeText', () => {
  it.each([
    ['Je ne sais pas.', 'je ne sais pas'],
    ['  Comment  ça\tva ?\n', 'comment ça va'],
    ['¿Cómo estás?', 'cómo estás'],
    ['¡Hola!', 'hola'],
    ['« Bonjour », dit-il…', 'bonjour dit-il'],
    ['Paris—Lyon–Nice; (vite): "oui"', 'paris lyon nice vite oui'],
    ['C’est l‘été, `ok', "c'est l'été 'ok"],
    ['aujourd’hui', "aujourd'hui"],
    ['e\u0301cole', 'école'],
    ['Grand-Mère', 'grand-mère'],
    ['ÉCOLE', 'école'],
    ['Ёлка', 'ёлка'],
    ['...', ''],
    ['', ''],
  ])('%j → %j', (text, normalized) => {
    expect(normalizeText(text)).toBe(normalized)
  })

  it('composes before lower-casing so decomposed and composed input agree', () => {
    expect(normalizeText('Cafe\u0301')).toBe(normalizeText('CAFÉ'))
    expect(normalizeText('Cafe\u0301').length).toBe(4)
  })
})

describe('stripAccents', () => {
  const cases: [string, AnswerLang, string][] = [
    ['école', 'fr', 'ecole'],
    ['garçon', 'fr', 'garcon'],
    ['città', 'it', 'citta'],
    ['años', 'es', 'anos'],
    ['straße', 'de', 'strasse'],
    ['schön', 'de', 'schoen'],
    ['über', 'de', 'ueber'],
    ['mädchen', 'de', 'maedchen'],
    ['café', 'de', 'cafe'],
    ['Über', 'de', 'Uber'],
    ['straße', undefined, 'straße'],
    ['schön', undefined, 'schon'],
    ['ёлка', 'ru', 'елка'],
    ['йод', 'ru', 'йод'],
    ['молоко\u0301', 'ru', 'молоко'],
    ['ёлка', undefined, 'елка'],
    ['йод', undefined, 'иод'],
    ['één', 'nl', 'een'],
    ['café', null, 'cafe'],
  ]
  it.each(cases)('%s in %s → %s', (text, language, stripped) => {
    expect(stripAccents(text, language)).toBe(stripped)
  })

  it('leaves Russian text composed, so й stays one character', () => {
    expect(stripAccents('мой', 'ru')).toBe('мой')
    expect(stripAccents('мой', 'ru').length).toBe(3)
  })
})

describe('tokenize', () => {
  it.each([
    ['Je ne sais pas.', ['Je', 'ne', 'sais', 'pas']],
    ['¿Cómo estás?', ['Cómo', 'estás']],
    ['« Oui ! »  dit-il', ['Oui', 'dit-il']],
    ['I don’t know…', ['I', "don't", 'know']],
    ['Wait — what?', ['Wait', 'what']],
    ['(note)', ['note']],
    ['  ', []],
    ['', []],
  ])('%j → %j', (text, tokens) => {
    expect(tokenize(text)).toEqual(tokens)
  })
})

describe('stripNotes', () => {
  it.each([
    ['to breed (animals)', 'to breed'],
    ['la culture (agricole)', 'la culture'],
    ['document (official)', 'document'],
    ['(formal) you', 'you'],
    ['a (b) c (d)', 'a c'],
    ['a   (b)   c', 'a c'],
    ['open (unclosed', 'open (unclosed'],
    ['no note', 'no note'],
  ])('%j → %j', (text, stripped) => {
    expect(stripNotes(text)).toBe(stripped)
  })
})

describe('wordKey and sameWord', () => {
  it.each([
    ['Le café', 'cafe'],
    ['café', 'cafe'],
    ["l'hôtel", 'hotel'],
    ['L’hôtel', 'hotel'],
    ['the hotel', 'hotel'],
    ['to breed', 'breed'],
    ['les chats', 'chats'],
    ['la la', 'la'],
    ['Die Straße', 'straße'],
    ['Straße', 'straße'],
    ['eine Katze', 'katze'],
    ['el niño', 'nino'],
    ['gli amici', 'amici'],
    ['de fiets', 'de fiets'],
    ['het huis', 'het huis'],
    ['lesson', 'lesson'],
    ['le', 'le'],
  ])('%j → %j', (text, key) => {
    expect(wordKey(text)).toBe(key)
  })

  it.each([
    ['Le café', 'cafe', true],
    ["l'hôtel", 'the hotel', true],
    ['un chat', 'le chat', true],
    ['le chat', 'le chien', false],
    ['Straße', 'Strasse', false],
  ])('sameWord(%j, %j) is %s', (a, b, same) => {
    expect(sameWord(a, b)).toBe(same)
  })
})

describe('hintMask', () => {
  it.each([
    ['la maison', 'l _   _ _ _ _ _ _'],
    ["l'homme", "l ' _ _ _ _ _"],
    ['to breed (animals)', 't _   _ _ _ _ _'],
    ['grand-mère', 'g _ _ _ _ - _ _ _ _'],
    ['les 3 chats', 'l _ _   3   _ _ _ _ _'],
    ['1st floor', '1 s _   _ _ _ _ _'],
    ['Straße', 'S _ _ _ _ _'],
    ['ёлка', 'ё _ _ _'],
    ['  ', ''],
  ])('%j → %j', (text, mask) => {
    expect(hintMask(text)).toBe(mask)
  })
})
