import { describe, expect, it } from 'vitest'
import { parseThemeFile, slugify, ThemeFileError } from './themeFile'

const HELLO = 'hello | bonjour | ciao | hola | hallo | здравствуйте | hallo'
const THANKS = 'thank you | merci | grazie | gracias | danke | спасибо | dank je'
const HOW = 'How are you? | Comment ça va ? | Come stai? | ¿Cómo estás? | Wie geht es dir? | Как дела? | Hoe gaat het?'
const NAME = 'My name is Léa. | Je m’appelle Léa. | Mi chiamo Léa. | Me llamo Léa. | Ich heiße Léa. | Меня зовут Леа. | Ik heet Léa.'

describe('parseThemeFile', () => {
  it('reads words and sentences with their identifiers and cells in column order', () => {
    const text = ['# Les bases (A1)', '[words]', HELLO, '', THANKS, '[sentences]', HOW, NAME].join('\n')
    const { words, sentences } = parseThemeFile('bases', text)
    expect(words).toEqual([
      { id: 'bases.hello', theme: 'bases', en: 'hello', fr: 'bonjour', it: 'ciao', es: 'hola', de: 'hallo', ru: 'здравствуйте', nl: 'hallo' },
      { id: 'bases.thank-you', theme: 'bases', en: 'thank you', fr: 'merci', it: 'grazie', es: 'gracias', de: 'danke', ru: 'спасибо', nl: 'dank je' },
    ])
    expect(sentences.map((s) => [s.id, s.fr, s.es])).toEqual([
      ['bases.1', 'Comment ça va ?', '¿Cómo estás?'],
      ['bases.2', 'Je m’appelle Léa.', 'Me llamo Léa.'],
    ])
  })

  it('accepts blanks around headers and cells, carriage returns, and "#" inside a row', () => {
    const text = '  [words]  \r\n  New York  |New York|New York|Nueva York|New York|Нью-Йорк|New York \r\n' +
      'number # | numéro # | numero # | número # | Nummer # | номер # | nummer #\r\n'
    const { words } = parseThemeFile('ville', text)
    expect(words.map((w) => [w.id, w.en, w.nl])).toEqual([
      ['ville.new-york', 'New York', 'New York'],
      ['ville.number', 'number #', 'nummer #'],
    ])
  })

  it('appends to whichever section is current, headers repeated in any order', () => {
    const text = ['[sentences]', HOW, '[words]', HELLO, '[sentences]', NAME, '[words]', THANKS].join('\n')
    const { words, sentences } = parseThemeFile('bases', text)
    expect(words.map((w) => w.id)).toEqual(['bases.hello', 'bases.thank-you'])
    expect(sentences.map((s) => [s.id, s.en])).toEqual([
      ['bases.1', 'How are you?'],
      ['bases.2', 'My name is Léa.'],
    ])
  })

  it('gives an empty theme for an empty text and for a file of comments only', () => {
    expect(parseThemeFile('vide', '')).toEqual({ words: [], sentences: [] })
    expect(parseThemeFile('vide', '# rien encore\n\n[words]\n')).toEqual({ words: [], sentences: [] })
  })

  // Each broken file: the line that must be reported, counting every line of the file.
  const broken: [string, string, number, string][] = [
    ['row before any header', `# commentaire\n\n${HELLO}`, 3, HELLO],
    ['header with a capital letter', `[Words]\n${HELLO}`, 1, '[Words]'],
    ['eight cells', `[words]\n${HELLO} | extra`, 2, `${HELLO} | extra`],
    ['six cells', '[words]\nhello | bonjour | ciao | hola | hallo | здравствуйте', 2, 'hello | bonjour | ciao | hola | hallo | здравствуйте'],
    ['two adjacent bars', '[words]\nhello | bonjour || hola | hallo | здравствуйте | hallo', 2, 'hello | bonjour || hola | hallo | здравствуйте | hallo'],
    ['six cells and a final bar', '[words]\na | b | c | d | e | f |', 2, 'a | b | c | d | e | f |'],
    ['blank cell', '[words]\nhello | bonjour |   | hola | hallo | здравствуйте | hallo', 2, 'hello | bonjour |   | hola | hallo | здравствуйте | hallo'],
    ['bad row after comments, blanks and CRLF', `# Les bases\r\n\r\n[words]\r\n${HELLO}\r\n\r\n# fin\r\n   hello | bonjour   \r\n`, 7, 'hello | bonjour'],
  ]

  it.each(broken)('stops at an invalid row: %s', (_case, text, lineNumber, line) => {
    let error: unknown
    try {
      parseThemeFile('bases', text)
    } catch (caught) {
      error = caught
    }
    expect(error).toBeInstanceOf(ThemeFileError)
    expect((error as Error).message).toBe(`Thème « bases », ligne ${lineNumber} invalide : ${line}`)
    expect(error).toMatchObject({ themeId: 'bases', lineNumber, line })
  })
})

describe('slugify', () => {
  it.each([
    ['hello', 'hello'],
    ['document (official)', 'document-official'],
    ['to breed (animals)', 'to-breed-animals'],
    ["Don't worry!", 'don-t-worry'],
    ['café', 'cafe'],
    ['cafe\u0301', 'cafe'],
    ['New York', 'new-york'],
    ['-- a  b --', 'a-b'],
    ['twenty-one', 'twenty-one'],
    ['Größe', 'gro-e'],
    ['1st floor', '1st-floor'],
    ['?!', ''],
  ])('%s → %s', (text, slug) => {
    expect(slugify(text)).toBe(slug)
  })

  it('slugs the trimmed English cell of a row', () => {
    const { words } = parseThemeFile('ville', '[words]\n   New York   | a | b | c | d | e | f')
    expect(words[0].id).toBe('ville.new-york')
  })
})
