// A theme's summary: what the first screen needs of a theme without its texts, namely the ids of
// its words and, for each pair of languages, which of them are the same word on both sides (a
// game leaves those out for that pair). Made at build time from the same theme files as the
// corpus, so that the home screen does not have to load every word and sentence.

import { sameWord } from '../games/answers/text'
import { CONTENT_COLUMNS, parseThemeFile, type ContentLang } from './themeFile'

export interface ThemeSummary {
  /** Word ids in file order, each without the "<theme id>." that begins every word id of the theme. */
  words: string[]
  /** For "en-fr" and every other pair in column order: positions in `words` of the words alike in both. */
  alike: Record<string, number[]>
}

function pairKey(a: ContentLang, b: ContentLang): string {
  return CONTENT_COLUMNS.indexOf(a) < CONTENT_COLUMNS.indexOf(b) ? `${a}-${b}` : `${b}-${a}`
}

/** Summarises the raw text of a theme; an invalid row throws ThemeFileError as the corpus does. */
export function summarizeTheme(themeId: string, text: string): ThemeSummary {
  const words = parseThemeFile(themeId, text).words
  const alike: Record<string, number[]> = {}
  CONTENT_COLUMNS.forEach((a, index) => {
    for (const b of CONTENT_COLUMNS.slice(index + 1)) {
      const positions = words.flatMap((entry, position) => (sameWord(entry[a], entry[b]) ? [position] : []))
      if (positions.length > 0) alike[pairKey(a, b)] = positions
    }
  })
  const prefix = `${themeId}.`
  return { words: words.map((entry) => entry.id.slice(prefix.length)), alike }
}

/** Ids of the theme's words usable for a pair: those that are not the same word on both sides. */
export function usableWordIds(
  themeId: string, summary: ThemeSummary | undefined, native: ContentLang, target: ContentLang,
): string[] {
  if (!summary || native === target) return []
  const alike = new Set(summary.alike[pairKey(native, target)] ?? [])
  return summary.words.flatMap((word, position) => (alike.has(position) ? [] : [`${themeId}.${word}`]))
}
