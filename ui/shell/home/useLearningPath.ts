// The learning path of the current language pair, kept up to date with the progress store.

import { computed } from 'vue'
import { AVAILABLE_THEMES } from '../../content/availableThemes'
import { DEFAULT_THEME, type Theme } from '../../content/catalog'
import { useProgress } from '../../progress/progress'
import { KEYS, themeKey } from '../keys'
import { usePersisted } from '../persisted'
import { learningPath, skippedLevelsOf } from './learningPath'
import { usePairWordIds } from './pairWordIds'

export function useLearningPath() {
  const pairWords = usePairWordIds()
  const progress = useProgress()
  // Absent until the placement test stores a result: the key is synchronised, and a text written
  // here on first visit would later overwrite another device's real result.
  const placement = usePersisted<string | null>(KEYS.placement, null)
  const cardsTheme = usePersisted(themeKey('cartes'), DEFAULT_THEME)

  const path = computed(() =>
    learningPath<Theme>(AVAILABLE_THEMES, {
      skippedLevels: skippedLevelsOf(placement.value),
      wordIdsOf: (themeId) => pairWords.wordIdsIn(themeId),
      seenIn: (ids) => progress.seenIn(pairWords.target, ids),
      masteredIn: (ids) => progress.masteredIn(pairWords.target, ids),
    }),
  )

  /** Makes the next theme the flashcards' theme, so the game opens on it. */
  function chooseNextForCards(): void {
    const next = path.value.next
    if (next) cardsTheme.value = next.id
  }

  return { path, chooseNextForCards }
}
