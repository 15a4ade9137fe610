// Grouping of theme options for the picker: by category, groups in the order of their first
// option, options in list order. An option without a category joins the group with no label.

import { hasMessage, t } from '../shell/locale'

export interface ThemeGroup<T> {
  category: string
  options: T[]
}

export function groupByCategory<T extends { category?: string }>(options: readonly T[]): ThemeGroup<T>[] {
  const groups = new Map<string, ThemeGroup<T>>()
  for (const option of options) {
    const category = option.category ?? ''
    let group = groups.get(category)
    if (!group) {
      group = { category, options: [] }
      groups.set(category, group)
    }
    group.options.push(option)
  }
  return [...groups.values()]
}

/** A category's heading: its localised name when the catalogue has one, else the label itself. */
export function categoryLabel(category: string): string {
  return category !== '' && hasMessage(`cat.${category}`) ? t(`cat.${category}`) : category
}
