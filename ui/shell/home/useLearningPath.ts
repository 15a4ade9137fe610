// The learning path of the current language pair, kept up to date with the progress store.

import { computed } from 'vue'
import { AVAILABLE_THEMES, DEFAULT_THEME, type Theme } from '../../content'
import { usePairCatalog } from '../../games/pairCatalog'
import { useProgress } from '../../progress/progress'
import { KEYS, themeKey } from '../keys'
import { stringSerializer, usePersisted } from '../persisted'
import { learningPath, skippedLevelsOf } from './learningPath'

export function useLearningPath() {
  const catalog = usePairCatalog()
  const progress = useProgress()
  const placement = usePersisted<string>(KEYS.placement, '', { serializer: stringSerializer })
  const cardsTheme = usePersisted(themeKey('cartes'), DEFAULT_THEME)

  const path = computed(() =>
    learningPath<Theme>(AVAILABLE_THEMES, {
      skippedLevels: skippedLevelsOf(placement.value || null),
      wordIdsOf: (themeId) => catalog.wordsIn(themeId).map((entry) => entry.id),
      seenIn: (ids) => progress.seenIn(catalog.target, ids),
      masteredIn: (ids) => progress.masteredIn(catalog.target, ids),
    }),
  )

  /** Makes the next theme the flashcards' theme, so the game opens on it. */
  function chooseNextForCards(): void {
    const next = path.value.next
    if (next) cardsTheme.value = next.id
  }

  return { path, chooseNextForCards }
}
