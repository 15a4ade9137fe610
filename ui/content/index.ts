// The content module: the theme catalogue and the word and sentence corpus, loaded once when
// the module is first imported and never modified afterwards.

import { AVAILABLE_THEMES } from './availableThemes'
import { buildCorpus } from './corpus'
import { THEME_TEXTS } from './themeTexts'

export { CATALOG, CATEGORIES, DEFAULT_THEME, LEVELS, LISTS_CATEGORY, RULES_CATEGORY } from './catalog'
export type { Level, Theme } from './catalog'
export { CONTENT_COLUMNS, ThemeFileError } from './themeFile'
export type { ContentEntry, ContentLang } from './themeFile'

export { AVAILABLE_THEMES } from './availableThemes'

// The themes are already those the release offers.
const corpus = buildCorpus(AVAILABLE_THEMES, THEME_TEXTS, () => true)

/** Every word of the available themes, theme by theme in catalogue order, rows in file order. */
export const ALL_WORDS = corpus.words

/** Every sentence of the available themes, in the same order. */
export const ALL_SENTENCES = corpus.sentences

/** Raw text of the numbers theme, from which answer checking reads its number words. */
export const NUMBERS_THEME_TEXT: string = THEME_TEXTS['nombres'] ?? ''
