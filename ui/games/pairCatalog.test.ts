import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useLists } from '../account/lists'
import { AVAILABLE_THEMES, type ContentEntry } from '../content'
import { useProgress } from '../progress/progress'
import { DAY_MS } from '../progress/srs'
import { useSettings } from '../shell/settings'
import { pickDistinct, usePairCatalog } from './pairCatalog'
import { seededRandom } from './testing/seeded'

const NOW = new Date(2026, 11, 7, 10).getTime()
let pinia: Pinia

function openPage(native: 'fr' | 'en' | 'de' = 'fr', target: 'fr' | 'en' | 'de' = 'en') {
  pinia = createPinia()
  setActivePinia(pinia)
  const settings = useSettings()
  settings.native = native
  settings.target = target
  return usePairCatalog()
}

beforeEach(() => {
  localStorage.clear()
  vi.useFakeTimers({ now: NOW })
})

afterEach(() => {
  disposePinia(pinia)
  vi.useRealTimers()
})

function entry(id: string, fr: string, en: string): ContentEntry {
  return { id, theme: 'test', fr, en, it: '', es: '', de: '', ru: '', nl: '' }
}

describe('usable entries', () => {
  it('leaves out words that are the same on both sides, for that pair only', () => {
    const catalog = openPage('fr', 'en')
    const colours = catalog.wordsIn('couleurs').map((word) => word.en)
    expect(colours).not.toContain('beige')
    expect(colours).not.toContain('turquoise')
    expect(colours).toContain('red')

    useSettings().target = 'ru'
    expect(catalog.wordsIn('couleurs').map((word) => word.en)).toContain('beige')
  })

  it('counts the usable words and sentences of every available theme, in catalogue order', () => {
    const catalog = openPage()
    expect(catalog.themes.map((theme) => theme.id)).toEqual(AVAILABLE_THEMES.map((theme) => theme.id))
    const colours = catalog.themes.find((theme) => theme.id === 'couleurs')!
    expect(colours.words).toBe(catalog.wordsIn('couleurs').length)
    expect(colours.sentences).toBe(catalog.sentencesIn('couleurs').length)
    expect(catalog.wordThemes.every((theme) => theme.words > 0)).toBe(true)
  })

  it('names themes in the interface language', () => {
    const catalog = openPage('en', 'fr')
    expect(catalog.themes[0]).toMatchObject({ id: 'bases', name: 'Basics', level: 'A1', category: 'Les essentiels' })
  })

  it('offers a fitting list after the catalogue, in both directions, with its entries unfiltered', () => {
    const catalog = openPage('fr', 'en')
    const lists = useLists()
    const list = lists.create('Mes mots', 'en', 'fr')!
    lists.addMany(list, 'words', [{ a: 'important', b: 'important' }, { a: 'cat', b: 'chat' }, { a: 'dog', b: '' }])
    const id = `mes:${list.id}`
    expect(catalog.themes.at(-1)).toMatchObject({ id, name: 'Mes mots', icon: '📝', words: 2, sentences: 0, custom: true })
    expect(catalog.wordsIn(id).map((word) => word.fr)).toEqual(['important', 'chat'])
    expect(catalog.sentenceThemes.some((theme) => theme.id === id)).toBe(false)

    useSettings().swap()
    expect(catalog.wordsIn(id)).toHaveLength(2)
    useSettings().target = 'de'
    expect(catalog.themes.some((theme) => theme.id === id)).toBe(false)
    expect(catalog.wordsIn(id)).toEqual([])
  })
})

describe('pickDistinct', () => {
  // Two English words for one French word, and two French words for one English word.
  const entries = [
    entry('hello', 'bonjour', 'hello'),
    entry('morning', 'Bonjour !', 'good morning'),
    entry('cat', 'chat', 'cat'),
    entry('car', 'voiture', 'car'),
    entry('auto', "l'auto", 'the car'),
    entry('house', 'maison', 'house'),
  ]

  it('never returns two entries sharing a native or a target word key', () => {
    for (let seed = 1; seed <= 50; seed++) {
      const picked = pickDistinct(entries, 6, 'fr', 'en', seededRandom(seed))
      const ids = picked.map((item) => item.id)
      expect(ids.includes('hello') && ids.includes('morning')).toBe(false)
      expect(ids.includes('car') && ids.includes('auto')).toBe(false)
      expect(picked).toHaveLength(4)
    }
  })

  it('never returns a native word of one entry that is the target word of another', () => {
    // "pain" is bread in French and "douleur" in English.
    const homographs = [entry('bread', 'pain', 'bread'), entry('ache', 'douleur', 'pain'), entry('cat', 'chat', 'cat')]
    for (let seed = 1; seed <= 30; seed++) {
      const ids = pickDistinct(homographs, 3, 'fr', 'en', seededRandom(seed)).map((item) => item.id)
      expect(ids).toHaveLength(2)
      expect(ids).toContain('cat')
    }
  })

  it('stops at n', () => {
    expect(pickDistinct(entries, 2, 'fr', 'en', seededRandom(9))).toHaveLength(2)
  })
})

describe('due words', () => {
  it('holds answered words whose review is due, never words not yet answered', () => {
    const catalog = openPage('fr', 'en')
    const progress = useProgress()
    const [red, blue, green] = catalog.wordsIn('couleurs')
    expect(catalog.dueCount).toBe(0)

    progress.recordAnswer('en', red!.id, false) // due at once
    progress.recordAnswer('en', blue!.id, true) // due tomorrow
    progress.recordAnswer('de', green!.id, false) // another target language
    expect(catalog.dueWords.map((word) => word.id)).toEqual([red!.id])

    vi.setSystemTime(NOW + DAY_MS)
    progress.recordAnswer('en', green!.id, false)
    expect(catalog.dueWords.map((word) => word.id)).toEqual([red!.id, blue!.id, green!.id])
  })

  it('notices words falling due with time alone', () => {
    const catalog = openPage('fr', 'en')
    const [red] = catalog.wordsIn('couleurs')
    useProgress().recordAnswer('en', red!.id, true) // box 1: due in a day
    expect(catalog.dueCount).toBe(0)
    vi.advanceTimersByTime(DAY_MS + 60_000)
    expect(catalog.dueCount).toBe(1)
  })

  it('includes due words of a fitting list', () => {
    const catalog = openPage('fr', 'en')
    const lists = useLists()
    const list = lists.create('Mes mots', 'fr', 'en')!
    lists.addEntry(list, 'words', 'chat', 'cat')
    const [word] = catalog.wordsIn(`mes:${list.id}`)
    useProgress().recordAnswer('en', word!.id, false)
    expect(catalog.dueWords).toEqual([word])
    expect(catalog.dueCount).toBe(1)
  })
})
