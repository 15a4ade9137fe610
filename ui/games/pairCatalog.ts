// The pair catalogue: for the current native and target languages, the themes a game may offer
// (catalogue themes, then the learner's fitting lists), the usable words and sentences of each,
// distinct-word picking and the words due for review. One shared instance, following the
// language settings, the lists and the progress store.

import { defineStore } from 'pinia'
import { computed, onScopeDispose, ref } from 'vue'
import { listIdOf, type CustomTheme } from '../account/listThemes'
import { useLists } from '../account/lists'
import { ALL_SENTENCES, ALL_WORDS, AVAILABLE_THEMES, type ContentEntry, type ContentLang, type Theme } from '../content'
import { useProgress } from '../progress/progress'
import { isDue, progressKey } from '../progress/srs'
import { t } from '../shell/locale'
import { useSettings } from '../shell/settings'
import { sameWord, wordKey } from './answers'
import { shuffle, type Random } from './items'

/** A catalogue theme as the pickers offer it: localised texts and usable counts for the pair. */
export interface CatalogThemeOption extends Theme {
  words: number
  sentences: number
  custom?: false
}

/** One entry of a theme list: a catalogue theme, or one of the learner's lists (no level). */
export type ThemeOption = CatalogThemeOption | CustomTheme

type EntryKind = 'words' | 'sentences'

const CLOCK_TICK_MS = 60_000

function byTheme(entries: readonly ContentEntry[]): Map<string, ContentEntry[]> {
  const groups = new Map<string, ContentEntry[]>()
  for (const entry of entries) {
    const group = groups.get(entry.theme)
    if (group) group.push(entry)
    else groups.set(entry.theme, [entry])
  }
  return groups
}

const CORPUS: Readonly<Record<EntryKind, Map<string, ContentEntry[]>>> = {
  words: byTheme(ALL_WORDS),
  sentences: byTheme(ALL_SENTENCES),
}

/**
 * The usable entries of each catalogue theme for a pair: every entry whose two sides are not
 * the same word, since a cognate shown on one side gives the answer away on the other.
 */
export function usableByTheme(kind: EntryKind, native: ContentLang, target: ContentLang): Map<string, ContentEntry[]> {
  const usable = new Map<string, ContentEntry[]>()
  for (const [theme, entries] of CORPUS[kind]) {
    usable.set(theme, entries.filter((entry) => !sameWord(cell(entry, native), cell(entry, target))))
  }
  return usable
}

/** The text of an entry in a language. */
export function cell(entry: ContentEntry, lang: ContentLang): string {
  return entry[lang] ?? ''
}

/**
 * Up to n of the entries in random order, no two sharing a native or a target word key, so that
 * a game never asks for two answers that look the same.
 */
export function pickDistinct(
  entries: readonly ContentEntry[], n: number, native: ContentLang, target: ContentLang, random: Random = Math.random,
): ContentEntry[] {
  const taken = new Set<string>()
  const picked: ContentEntry[] = []
  for (const entry of shuffle(entries, random)) {
    if (picked.length >= n) break
    // One set for both sides: a matching game shows native and target words side by side, so
    // "pain" (French bread) must not meet "pain" (English) either.
    const keys = [wordKey(cell(entry, native)), wordKey(cell(entry, target))]
    if (keys.some((key) => taken.has(key))) continue
    keys.forEach((key) => taken.add(key))
    picked.push(entry)
  }
  return picked
}

export const usePairCatalog = defineStore('pairCatalog', () => {
  const settings = useSettings()
  const lists = useLists()
  const progress = useProgress()

  const native = computed(() => settings.native)
  const target = computed(() => settings.target)

  const usableWords = computed(() => usableByTheme('words', native.value, target.value))
  const usableSentences = computed(() => usableByTheme('sentences', native.value, target.value))
  const customThemes = computed(() => lists.themesFor(native.value, target.value))

  const catalogOptions = computed<CatalogThemeOption[]>(() =>
    AVAILABLE_THEMES.map((theme) => ({
      ...theme,
      name: t(`theme.${theme.id}.name`),
      description: t(`theme.${theme.id}.desc`),
      words: usableWords.value.get(theme.id)?.length ?? 0,
      sentences: usableSentences.value.get(theme.id)?.length ?? 0,
    })),
  )

  /** Every available catalogue theme in catalogue order, then every fitting list. */
  const themes = computed<ThemeOption[]>(() => [...catalogOptions.value, ...customThemes.value])
  const wordThemes = computed(() => themes.value.filter((theme) => theme.words > 0))
  const sentenceThemes = computed(() => themes.value.filter((theme) => theme.sentences > 0))

  function entriesIn(themeId: string, kind: EntryKind): ContentEntry[] {
    const listId = listIdOf(themeId)
    if (listId === undefined) {
      return (kind === 'words' ? usableWords : usableSentences).value.get(themeId) ?? []
    }
    // A list that no longer fits the pair has nothing to offer.
    if (!customThemes.value.some((theme) => theme.id === themeId)) return []
    return lists.itemsOf(listId, kind)
  }

  /** The usable word entries of a theme or list for the pair. */
  function wordsIn(themeId: string): ContentEntry[] {
    return entriesIn(themeId, 'words')
  }

  /** The usable sentence entries of a theme or list for the pair. */
  function sentencesIn(themeId: string): ContentEntry[] {
    return entriesIn(themeId, 'sentences')
  }

  function pickDistinctForPair(entries: readonly ContentEntry[], n: number, random?: Random): ContentEntry[] {
    return pickDistinct(entries, n, native.value, target.value, random)
  }

  // Reviews fall due with time alone: the clock is read again every minute, so that a window
  // left open overnight offers the morning's reviews.
  const clock = ref(Date.now())
  const tick = setInterval(() => (clock.value = Date.now()), CLOCK_TICK_MS)
  onScopeDispose(() => clearInterval(tick))

  /** Words answered before whose review is due now, over every theme and fitting list. */
  const dueWords = computed<ContentEntry[]>(() => {
    const records = progress.state.words
    void clock.value
    const now = Date.now()
    return themes.value.flatMap((theme) =>
      wordsIn(theme.id).filter((entry) => {
        const record = records[progressKey(target.value, entry.id)]
        return record !== undefined && isDue(record, now)
      }),
    )
  })
  const dueCount = computed(() => dueWords.value.length)

  return {
    native, target, themes, wordThemes, sentenceThemes, wordsIn, sentencesIn,
    pickDistinct: pickDistinctForPair, dueWords, dueCount,
  }
})

export type PairCatalog = ReturnType<typeof usePairCatalog>
