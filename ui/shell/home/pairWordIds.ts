// The word ids of the current language pair, theme by theme, and how many of them are due for
// review: what the home screen shows, read from the theme summaries so that the first screen
// does not load the corpus. Gives the same ids as the games' pair catalogue.

import { defineStore } from 'pinia'
import { computed, onScopeDispose, ref } from 'vue'
import { listIdOf } from '../../account/listThemes'
import { useLists } from '../../account/lists'
import { AVAILABLE_THEMES } from '../../content/availableThemes'
import { usableWordIdsOf } from '../../content/themeSummaries'
import { useProgress } from '../../progress/progress'
import { isDue, progressKey } from '../../progress/srs'
import { useSettings } from '../settings'

const CLOCK_TICK_MS = 60_000

export const usePairWordIds = defineStore('pairWordIds', () => {
  const settings = useSettings()
  const lists = useLists()
  const progress = useProgress()

  const target = computed(() => settings.target)
  const customThemes = computed(() => lists.themesFor(settings.native, settings.target))
  const catalogIds = computed(() => new Map(
    AVAILABLE_THEMES.map((theme) => [theme.id, usableWordIdsOf(theme.id, settings.native, settings.target)]),
  ))

  /** The usable word ids of a catalogue theme or of a list that fits the pair. */
  function wordIdsIn(themeId: string): string[] {
    const listId = listIdOf(themeId)
    if (listId === undefined) return catalogIds.value.get(themeId) ?? []
    if (!customThemes.value.some((theme) => theme.id === themeId)) return []
    return lists.itemsOf(listId, 'words').map((entry) => entry.id)
  }

  // Reviews fall due with time alone: the clock is read again every minute.
  const clock = ref(Date.now())
  const tick = setInterval(() => (clock.value = Date.now()), CLOCK_TICK_MS)
  onScopeDispose(() => clearInterval(tick))

  /** How many words answered before are due for review now, over every theme and fitting list. */
  const dueCount = computed(() => {
    const records = progress.state.words
    void clock.value
    const now = Date.now()
    const themeIds = [...catalogIds.value.keys(), ...customThemes.value.map((theme) => theme.id)]
    return themeIds.flatMap(wordIdsIn).filter((id) => {
      const record = records[progressKey(target.value, id)]
      return record !== undefined && isDue(record, now)
    }).length
  })

  return { target, wordIdsIn, dueCount }
})
