// The theme choice of one game: which themes its picker offers and which one is chosen,
// remembered per game. A stored choice the picker does not offer (a list that was deleted, a
// theme without sentences in a sentence game) reads as the default theme; the stored text is
// left as it is, so it comes back if the theme becomes playable again.

import { storeToRefs } from 'pinia'
import { computed, reactive } from 'vue'
import { isCustomThemeId } from '../account/listThemes'
import { DEFAULT_THEME, type ContentEntry } from '../content'
import { themeKey, type ThemeKeyGame } from '../shell/keys'
import { usePersisted } from '../shell/persisted'
import type { Random } from './items'
import { usePairCatalog, type ThemeOption } from './pairCatalog'

export interface ThemeChoiceOptions {
  /** The game plays sentences rather than words. */
  sentences?: boolean
  /** The game needs every item spoken: the learner's lists, which have no voice, are left out. */
  voice?: boolean
}

export interface ThemeChoice {
  native: string
  target: string
  themes: ThemeOption[]
  wordThemes: ThemeOption[]
  sentenceThemes: ThemeOption[]
  dueWords: ContentEntry[]
  dueCount: number
  wordsIn(themeId: string): ContentEntry[]
  sentencesIn(themeId: string): ContentEntry[]
  pickDistinct(entries: readonly ContentEntry[], n: number, random?: Random): ContentEntry[]
  /** The options this game's picker offers. */
  readonly list: ThemeOption[]
  /** The chosen theme id; assigning it stores the choice. */
  theme: string
  /** False for a learner's list: no listen buttons and no automatic speech. */
  readonly canSpeak: boolean
}

/** The stored id when the list offers it, else the default theme. */
export function effectiveTheme(stored: string, offered: readonly ThemeOption[]): string {
  return offered.some((option) => option.id === stored) ? stored : DEFAULT_THEME
}

export function useThemeChoice(game: ThemeKeyGame, options: ThemeChoiceOptions = {}): ThemeChoice {
  const catalog = usePairCatalog()
  const { native, target, themes, wordThemes, sentenceThemes, dueWords, dueCount } = storeToRefs(catalog)
  const stored = usePersisted(themeKey(game), DEFAULT_THEME)

  const list = computed(() => {
    const offered = options.sentences ? sentenceThemes.value : wordThemes.value
    return options.voice ? offered.filter((option) => !option.custom) : offered
  })
  const theme = computed({
    get: () => effectiveTheme(stored.value, list.value),
    set: (id: string) => {
      stored.value = id
    },
  })
  const canSpeak = computed(() => !isCustomThemeId(theme.value))

  return reactive({
    native, target, themes, wordThemes, sentenceThemes, dueWords, dueCount,
    wordsIn: catalog.wordsIn,
    sentencesIn: catalog.sentencesIn,
    pickDistinct: catalog.pickDistinct,
    list, theme, canSpeak,
  })
}
