// How the learner's lists become game content: each list that fits the language pair is a theme
// "mes:" + list id, and its complete entries become content entries like those of the corpus.

import { LISTS_CATEGORY } from '../content/catalog'
import type { ContentEntry } from '../content/themeFile'
import { completeEntries, type CustomList, type EntryKind } from './listRules'

export const CUSTOM_THEME_PREFIX = 'mes:'
export const CUSTOM_THEME_ICON = '📝'

/** The theme id of a list. */
export function customThemeId(listId: string): string {
  return CUSTOM_THEME_PREFIX + listId
}

export function isCustomThemeId(themeId: string): boolean {
  return themeId.startsWith(CUSTOM_THEME_PREFIX)
}

/** The list id a custom theme id names, or undefined for a corpus theme. */
export function listIdOf(themeId: string): string | undefined {
  return isCustomThemeId(themeId) ? themeId.slice(CUSTOM_THEME_PREFIX.length) : undefined
}

/** A list serves a pair in both directions, as long as the pair is two different languages. */
export function pairMatches(list: CustomList, native: string, target: string): boolean {
  const languages: string[] = [list.langA, list.langB]
  return native !== target && languages.includes(native) && languages.includes(target)
}

/**
 * The complete entries of one kind as content entries: id list id + "." + entry id (progress is
 * kept under it), side `a` under `langA`, side `b` under `langB`, the other languages empty.
 */
export function listItems(list: CustomList, kind: EntryKind): ContentEntry[] {
  return completeEntries(list, kind).map((entry) => ({
    id: `${list.id}.${entry.id}`,
    theme: customThemeId(list.id),
    en: '', fr: '', it: '', es: '', de: '', ru: '', nl: '',
    [list.langA]: entry.a.trim(),
    [list.langB]: entry.b.trim(),
  }))
}

/** One of the learner's lists as the theme picker offers it. It has no level and no voice. */
export interface CustomTheme {
  id: string
  name: string
  icon: string
  category: string
  /** Complete word entries. */
  words: number
  /** Complete sentence entries. */
  sentences: number
  custom: true
}

/** The lists that fit the pair, in the order of the lists, as themes. */
export function customThemes(lists: readonly CustomList[], native: string, target: string): CustomTheme[] {
  return lists
    .filter((list) => pairMatches(list, native, target))
    .map((list) => ({
      id: customThemeId(list.id),
      name: list.name,
      icon: CUSTOM_THEME_ICON,
      category: LISTS_CATEGORY,
      words: completeEntries(list, 'words').length,
      sentences: completeEntries(list, 'sentences').length,
      custom: true,
    }))
}
