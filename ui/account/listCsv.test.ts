import { describe, expect, it } from 'vitest'
import type { LangCode } from '../shell/languages'
import { decodeImportFile, exportFileName, fileSlug, MAX_IMPORT_BYTES, parseImport, splitCells, toCsv } from './listCsv'
import { cleanText, MAX_TEXT_LENGTH } from './listRules'

const pairsOf = (text: string, langA: LangCode = 'fr', langB: LangCode = 'de', kind: 'words' | 'sentences' = 'words') =>
  parseImport(text, langA, langB, kind)

describe('reading pasted text', () => {
  it.each([
    ['two lines of words', 'chien;Hund\nchat;Katze', [['chien', 'Hund'], ['chat', 'Katze']], 0, ';'],
    ['a French header row', 'Français;Allemand\nchien;Hund', [['chien', 'Hund']], 0, ';'],
    ['a header of codes', 'FR\tDE\nchien\tHund', [['chien', 'Hund']], 0, '\t'],
    ['a header of native names, accents dropped', 'francais|deutsch\nchien|Hund', [['chien', 'Hund']], 0, '|'],
    ['a header written in English', 'French;German\nchien;Hund', [['chien', 'Hund']], 0, ';'],
    ['a header in the wrong order is a pair', 'Allemand;Français\nchien;Hund', [['Allemand', 'Français'], ['chien', 'Hund']], 0, ';'],
    ['a header row only on the first line', 'chien;Hund\nFrançais;Allemand', [['chien', 'Hund'], ['Français', 'Allemand']], 0, ';'],
    ['a line without delimiter', 'chien;Hund\nmaison\nchat;Katze', [['chien', 'Hund'], ['chat', 'Katze']], 1, ';'],
    ['a comma alone', 'a, b', [['a', 'b']], 0, ','],
    ['three comma cells and nothing else', 'a, b, c', [], 1, null],
    ['commas when one line has three cells', 'a,b\nc,d,e', [], 2, null],
    ['a quoted cell holding the delimiter', '"x;y";z', [['x;y', 'z']], 0, ';'],
    ['doubled quotes inside a quoted cell', '"il dit ""oui""";er sagt „ja“', [['il dit "oui"', 'er sagt „ja“']], 0, ';'],
    ['spaces before an opening quote', '  "a;b" ;c', [['a;b', 'c']], 0, ';'],
    ['a quote inside a cell is text', 'l"eau;das Wasser', [['l"eau', 'das Wasser']], 0, ';'],
    ['a byte-order mark and CRLF line ends', '\uFEFFchien;Hund\r\nchat;Katze\r\n', [['chien', 'Hund'], ['chat', 'Katze']], 0, ';'],
    ['blank lines, neither pairs nor skipped', '\n  \nchien;Hund\n\n', [['chien', 'Hund']], 0, ';'],
    ['an empty side after cleaning', 'chien;  \n ;Katze\nchat;Katze', [['chat', 'Katze']], 2, ';'],
    ['three cells at the chosen delimiter', 'a;b;c\nchat;Katze', [['chat', 'Katze']], 1, ';'],
    ['white space collapsed', '  le   grand  chien ;  der große  Hund', [['le grand chien', 'der große Hund']], 0, ';'],
    ['tabs in most lines win over a semicolon', 'a\tb\nc\td\te;f', [['a', 'b']], 1, '\t'],
    ['a semicolon in more lines wins over a tab', 'a\tb;c\nd;e\nf;g', [['a b', 'c'], ['d', 'e'], ['f', 'g']], 0, ';'],
    ['a delimiter in fewer than half the lines', 'a;b\nc\nd\ne', [], 4, null],
    ['nothing', '', [], 0, null],
  ] as const)('%s', (_, text, pairs, skipped, delimiter) => {
    const result = pairsOf(text)
    expect(result.pairs.map((pair) => [pair.a, pair.b])).toEqual(pairs)
    expect(result.skipped).toBe(skipped)
    expect(result.delimiter).toBe(delimiter)
  })

  it('cuts each side to the limit of the kind', () => {
    const long = 'x'.repeat(250)
    expect(pairsOf(`${long};${long}`).pairs[0]!.a).toHaveLength(MAX_TEXT_LENGTH.words)
    expect(pairsOf(`${long};${long}`, 'fr', 'de', 'sentences').pairs[0]!.b).toHaveLength(MAX_TEXT_LENGTH.sentences)
  })

  it('reads the semicolon export of a spreadsheet with a header in Russian', () => {
    const file = '\uFEFFРусский;Английский\r\n"дом; здание";house\r\nкошка;cat\r\n'
    expect(parseImport(file, 'ru', 'en', 'words').pairs).toEqual([
      { a: 'дом; здание', b: 'house' },
      { a: 'кошка', b: 'cat' },
    ])
  })

  it('reads 520 pairs, all of them', () => {
    const text = Array.from({ length: 520 }, (_, i) => `mot${i};Wort${i}`).join('\n')
    expect(pairsOf(text).pairs).toHaveLength(520)
  })

  it('ends a quoted cell at a lone quote and keeps what follows it', () => {
    expect(splitCells('"a"b;c', ';')).toEqual(['ab', 'c'])
    expect(splitCells('"a;b', ';')).toEqual(['a;b'])
  })
})

describe('writing CSV', () => {
  const entry = (a: string, b: string, id = a) => ({ id, a, b })

  it.each([
    ['plain pairs, no header and no final line feed', [entry('chien', 'Hund'), entry('chat', 'Katze')], 'chien;Hund\nchat;Katze'],
    ['a side holding the delimiter', [entry('x;y', 'z')], '"x;y";z'],
    ['a side holding a quote', [entry('il dit "oui"', 'ja')], '"il dit ""oui""";ja'],
    ['a side holding a tab or a bar', [entry('a\tb', 'c|d')], '"a\tb";"c|d"'],
    ['a comma needs no quotes', [entry('oui, non', 'ja, nein')], 'oui, non;ja, nein'],
    ['incomplete entries left out', [entry('chien', ' '), entry('', 'Katze'), entry('maison', 'Haus')], 'maison;Haus'],
    ['no entry', [], ''],
  ] as const)('%s', (_, entries, csv) => {
    expect(toCsv(entries)).toBe(csv)
  })

  it('reads back what it wrote, quotes and delimiters included', () => {
    const entries = [entry('x;y', 'z'), entry('il dit "oui"', 'er sagt "ja"'), entry('a|b', 'c, d')]
    expect(pairsOf(toCsv(entries)).pairs).toEqual(entries.map(({ a, b }) => ({ a, b })))
  })

  // Texts as the store holds them (cleaned), built from the characters the format must protect.
  it('survives writing and reading back for random texts with quotes, delimiters and tabs', () => {
    let seed = 7
    const random = () => {
      seed = (seed * 1103515245 + 12345) % 2147483648
      return seed / 2147483648
    }
    const alphabet = ['a', 'é', 'Ж', ' ', ';', '"', '""', '\t', '|', ',', 'x', "'", '€']
    const text = () => {
      let out = ''
      const length = 1 + Math.floor(random() * 12)
      for (let i = 0; i < length; i++) out += alphabet[Math.floor(random() * alphabet.length)]
      return out
    }
    for (let round = 0; round < 300; round++) {
      const size = 1 + Math.floor(random() * 6)
      const pairs = Array.from({ length: size }, () => ({ a: cleanText(text(), 80), b: cleanText(text(), 80) })).filter(
        (pair) => pair.a !== '' && pair.b !== '',
      )
      const csv = toCsv(pairs.map((pair, i) => ({ id: String(i), ...pair })))
      // Cleaned texts hold no tab, so the semicolon of every line is always the delimiter.
      expect(pairsOf(csv, 'it', 'nl').pairs, JSON.stringify(csv)).toEqual(pairs)
    }
  })
})

describe('the export file name', () => {
  it.each([
    ['Voyage: été/2024', 'Voyage-été-2024'],
    ['  Mes   mots  ', 'Mes-mots'],
    ['a\\b*c?d"e<f>g|h', 'a-b-c-d-e-f-g-h'],
    ['-- tirets --', 'tirets'],
    [':/?', 'liste'],
    ['', 'liste'],
  ])('%j becomes %j', (name, slug) => {
    expect(fileSlug(name)).toBe(slug)
  })

  it('names the French word export of "Voyage: été/2024"', () => {
    expect(exportFileName('Voyage: été/2024', 'mots')).toBe('Voyage-été-2024-mots.csv')
  })
})

describe('reading an imported file', () => {
  const utf8 = (text: string) => new TextEncoder().encode(text)
  const utf16le = (text: string) => {
    const bytes = new Uint8Array(2 + text.length * 2)
    bytes.set([0xff, 0xfe])
    for (let i = 0; i < text.length; i++) {
      bytes[2 + i * 2] = text.charCodeAt(i) & 0xff
      bytes[3 + i * 2] = text.charCodeAt(i) >> 8
    }
    return bytes
  }

  it.each([
    ['UTF-8', utf8('chien;Hund\nété;Sommer'), 'chien;Hund\nété;Sommer'],
    ['UTF-8 with byte-order mark', utf8('\uFEFFchat;Katze'), 'chat;Katze'],
    ['UTF-16 with byte-order mark', utf16le('chat\tKatze\r\nété\tSommer'), 'chat\tKatze\r\nété\tSommer'],
  ])('reads %s', (_, bytes, text) => {
    expect(decodeImportFile(bytes)).toEqual({ ok: true, text })
  })

  it.each([
    ['Latin-1 accents', new Uint8Array([0x65, 0x74, 0xe9, 0x3b, 0x53])],
    ['a binary file', new Uint8Array([0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x06, 0x00])],
  ])('refuses %s', (_, bytes) => {
    expect(decodeImportFile(bytes)).toEqual({ ok: false, reason: 'notText' })
  })

  it('refuses a file over the size limit, and reads one at it', () => {
    expect(decodeImportFile(new Uint8Array(MAX_IMPORT_BYTES + 1).fill(0x61))).toEqual({ ok: false, reason: 'tooBig' })
    expect(decodeImportFile(new Uint8Array(MAX_IMPORT_BYTES).fill(0x61)).ok).toBe(true)
  })
})
