// Building the corpus from the catalogue and the raw theme texts. Pure, so that tests and the
// benchmark can load their own catalogue and texts exactly as the application loads its own.

import type { Level, Theme } from './catalog'
import { parseThemeFile, type ContentEntry } from './themeFile'

export interface Corpus {
  /** The catalogue themes the release offers, in catalogue order. */
  themes: readonly Theme[]
  /** Word entries of every offered theme, theme by theme in catalogue order, rows in file order. */
  words: readonly ContentEntry[]
  /** Sentence entries, in the same order as the words. */
  sentences: readonly ContentEntry[]
}

export type ThemeGate = (themeId: string, level: Level) => boolean

/**
 * Parses the text of every offered theme once. A theme without a text is an empty theme; an
 * invalid row anywhere throws ThemeFileError and nothing is returned.
 */
export function buildCorpus(
  catalog: readonly Theme[],
  texts: Readonly<Record<string, string>>,
  isThemeReleased: ThemeGate,
): Corpus {
  const themes = catalog.filter((theme) => isThemeReleased(theme.id, theme.level))
  const words: ContentEntry[] = []
  const sentences: ContentEntry[] = []
  for (const theme of themes) {
    const text = Object.hasOwn(texts, theme.id) ? texts[theme.id] : ''
    const parsed = parseThemeFile(theme.id, text)
    for (const entry of parsed.words) words.push(Object.freeze(entry))
    for (const entry of parsed.sentences) sentences.push(Object.freeze(entry))
  }
  return { themes: Object.freeze(themes), words: Object.freeze(words), sentences: Object.freeze(sentences) }
}
