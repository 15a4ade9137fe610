import { describe, expect, it, vi } from 'vitest'
import { customThemeId } from '../../account/listThemes'
import { useLists } from '../../account/lists'
import { usePairCatalog } from '../../games/pairCatalog'
import { useProgress } from '../../progress/progress'
import { useFreshStores } from '../../testing/freshStores'
import { useSettings } from '../settings'
import { usePairWordIds } from './pairWordIds'

useFreshStores()

function setPair(native: 'fr' | 'en' | 'de', target: 'fr' | 'en' | 'de'): void {
  const settings = useSettings()
  settings.native = native
  settings.target = target
}

/** Answers words of several themes and of a list: some wrongly (due now), some rightly (due later). */
function answerAcrossThemes(): void {
  const catalog = usePairCatalog()
  const progress = useProgress()
  const list = useLists().create('Au marché', 'fr', 'en')!
  useLists().addMany(list, 'words', [{ a: 'pomme', b: 'apple' }, { a: 'poire', b: 'pear' }])
  catalog.wordThemes.forEach((theme, index) => {
    catalog.wordsIn(theme.id).slice(0, 3).forEach((entry, position) => {
      progress.recordAnswer(catalog.target, entry.id, (index + position) % 2 === 0)
    })
  })
}

describe('the home screen\'s word ids', () => {
  it.each([['fr', 'en'], ['en', 'fr'], ['de', 'en']] as const)(
    'are, for %s → %s, those of the pair catalogue for every theme and list',
    (native, target) => {
      setPair(native, target)
      answerAcrossThemes()
      const catalog = usePairCatalog()
      const pairWords = usePairWordIds()
      expect(catalog.themes.length).toBeGreaterThan(100)
      for (const theme of catalog.themes) {
        expect(pairWords.wordIdsIn(theme.id), theme.id).toEqual(catalog.wordsIn(theme.id).map((entry) => entry.id))
      }
      expect(pairWords.dueCount).toBeGreaterThan(0)
      expect(pairWords.dueCount).toBe(catalog.dueCount)
    },
  )

  it('counts more words due as time passes, as the pair catalogue does', () => {
    vi.useFakeTimers({ now: new Date(2026, 11, 15, 9) })
    try {
      setPair('fr', 'en')
      answerAcrossThemes()
      const catalog = usePairCatalog()
      const pairWords = usePairWordIds()
      const dueNow = pairWords.dueCount
      vi.advanceTimersByTime(40 * 86_400_000)
      expect(pairWords.dueCount).toBeGreaterThan(dueNow)
      expect(pairWords.dueCount).toBe(catalog.dueCount)
    } finally {
      vi.useRealTimers()
    }
  })

  it('has no words for a list that does not fit the pair', () => {
    const list = useLists().create('Au marché', 'fr', 'en')!
    useLists().addEntry(list, 'words', 'pomme', 'apple')
    setPair('en', 'fr')
    expect(usePairWordIds().wordIdsIn(customThemeId(list.id))).toHaveLength(1)
    setPair('fr', 'de')
    expect(usePairWordIds().wordIdsIn(customThemeId(list.id))).toEqual([])
  })
})
