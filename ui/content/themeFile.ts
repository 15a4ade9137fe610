// Parser of one theme file: plain text, one word or sentence per row, seven cells per row.
// Pure module so the loader, the content checks and the benchmark all parse the same way.

/** Column order of every theme file row; it belongs to the content files alone. */
export const CONTENT_COLUMNS = ['en', 'fr', 'it', 'es', 'de', 'ru', 'nl'] as const

export type ContentLang = (typeof CONTENT_COLUMNS)[number]

/** One word or sentence in all seven languages. Custom lists produce the same shape. */
export interface ContentEntry {
  id: string
  theme: string
  en: string
  fr: string
  it: string
  es: string
  de: string
  ru: string
  nl: string
}

export interface ParsedTheme {
  words: ContentEntry[]
  sentences: ContentEntry[]
}

/** An inconsistent row: nothing of the content may be used after it. */
export class ThemeFileError extends Error {
  constructor(
    readonly themeId: string,
    readonly lineNumber: number,
    readonly line: string,
  ) {
    super(`Thème « ${themeId} », ligne ${lineNumber} invalide : ${line}`)
    this.name = 'ThemeFileError'
  }
}

const COMBINING_MARKS = /[\u0300-\u036f]/g

/**
 * Slug of an English cell, the stable part of a word identifier (progress is keyed by it):
 * "to breed (animals)" → "to-breed-animals", "café" → "cafe".
 */
export function slugify(text: string): string {
  return text
    .toLowerCase()
    .normalize('NFD')
    .replace(COMBINING_MARKS, '')
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-/, '')
    .replace(/-$/, '')
}

type Section = 'words' | 'sentences' | null

/**
 * Parses the raw text of theme `themeId`. Throws ThemeFileError on the first invalid row;
 * line numbers count every line of the file, comments and empty lines included.
 */
export function parseThemeFile(themeId: string, text: string): ParsedTheme {
  const words: ContentEntry[] = []
  const sentences: ContentEntry[] = []
  let section: Section = null
  const lines = text.split('\n')

  for (let index = 0; index < lines.length; index++) {
    const line = lines[index].trim()
    if (line === '' || line.startsWith('#')) continue
    if (line === '[words]' || line === '[sentences]') {
      section = line === '[words]' ? 'words' : 'sentences'
      continue
    }
    const cells = line.split('|').map((cell) => cell.trim())
    if (section === null || cells.length !== CONTENT_COLUMNS.length || cells.includes('')) {
      throw new ThemeFileError(themeId, index + 1, line)
    }
    const [en, fr, it, es, de, ru, nl] = cells
    if (section === 'words') {
      words.push({ id: `${themeId}.${slugify(en)}`, theme: themeId, en, fr, it, es, de, ru, nl })
    } else {
      const position = sentences.length + 1
      sentences.push({ id: `${themeId}.${position}`, theme: themeId, en, fr, it, es, de, ru, nl })
    }
  }
  return { words, sentences }
}
