// The summaries of the bundled theme files: what the home screen reads in place of the corpus.

import summaries from 'virtual:theme-summaries'
import type { ContentLang } from './themeFile'
import { usableWordIds } from './themeSummary'

/** Ids of the words of a catalogue theme usable for a pair, as the corpus would give them. */
export function usableWordIdsOf(themeId: string, native: ContentLang, target: ContentLang): string[] {
  return usableWordIds(themeId, Object.hasOwn(summaries, themeId) ? summaries[themeId] : undefined, native, target)
}
