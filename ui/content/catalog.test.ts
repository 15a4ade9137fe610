import { describe, expect, it } from 'vitest'
import contentDe from './i18n/de'
import contentEn from './i18n/en'
import contentEs from './i18n/es'
import contentFr from './i18n/fr'
import contentIt from './i18n/it'
import contentNl from './i18n/nl'
import contentRu from './i18n/ru'
import { CATALOG, CATEGORIES, DEFAULT_THEME, LEVELS, type Level } from './catalog'
import { LEVEL_TOTALS, THEME_PLAN } from './contentPlan'

const count = <T>(items: readonly T[]) => {
  const counts = new Map<T, number>()
  for (const item of items) counts.set(item, (counts.get(item) ?? 0) + 1)
  return counts
}
const duplicates = (items: readonly string[]) => [...count(items)].filter(([, n]) => n > 1).map(([item]) => item)

describe('theme catalogue', () => {
  it('lists the planned themes in their order, with their level and category', () => {
    expect(CATALOG.map((theme) => theme.id)).toEqual(Object.keys(THEME_PLAN))
    const mismatched = CATALOG.filter(
      ({ id, level, category }) => level !== THEME_PLAN[id]!.level || category !== CATEGORIES[THEME_PLAN[id]!.category - 1],
    )
    expect(mismatched).toEqual([])
  })

  it('has 148 themes spread over levels and categories as delivered', () => {
    expect(CATALOG).toHaveLength(148)
    expect(Object.fromEntries(count(CATALOG.map((theme) => theme.level)))).toEqual(
      Object.fromEntries(LEVELS.map((level: Level) => [level, LEVEL_TOTALS[level].themes])),
    )
    expect([...count(CATALOG.map((theme) => theme.category))]).toEqual(
      CATEGORIES.map((category, index) => [category, [14, 13, 30, 17, 23, 8, 11, 32][index]]),
    )
  })

  it('uses the six rows given in full exactly', () => {
    const rows = ['bases', 'couleurs', 'nombres', 'musique', 'conversation', 'civilisations'].map((id) =>
      CATALOG.find((theme) => theme.id === id),
    )
    expect(rows).toEqual([
      { id: 'bases', name: 'Les bases', icon: '👋', level: 'A1', category: 'Les essentiels', description: 'Salutations et politesse' },
      { id: 'couleurs', name: 'Couleurs', icon: '🎨', level: 'A1', category: 'Les essentiels', description: 'Toutes les teintes' },
      { id: 'nombres', name: 'Nombres', icon: '🔢', level: 'A1', category: 'Les essentiels', description: 'Chiffres, dizaines et ordinaux' },
      { id: 'musique', name: 'Musique & interprétation', icon: '🎼', level: 'C1', category: 'Niveau C1', description: 'Orchestre, composition, harmonie' },
      { id: 'conversation', name: 'Conversation courante', icon: '🗣️', level: 'B1', category: 'Communiquer', description: 'Phrases utiles au quotidien' },
      { id: 'civilisations', name: 'Civilisations anciennes', icon: '🏺', level: 'C1', category: 'Niveau C1', description: 'Empires, archéologie, héritage' },
    ])
  })

  it('gives every theme its own id, name and icon, the icon one emoji', () => {
    expect(CATALOG.filter((theme) => !/^[a-z0-9]+$/.test(theme.id))).toEqual([])
    expect(duplicates(CATALOG.map((theme) => theme.id))).toEqual([])
    expect(duplicates(CATALOG.map((theme) => theme.name))).toEqual([])
    expect(duplicates(CATALOG.map((theme) => theme.icon))).toEqual([])
    const graphemes = new Intl.Segmenter('fr', { granularity: 'grapheme' })
    const notOneEmoji = CATALOG.filter(
      ({ icon }) => [...graphemes.segment(icon)].length !== 1 || !/\p{Extended_Pictographic}/u.test(icon),
    )
    expect(notOneEmoji).toEqual([])
  })

  it('orders levels ascending and defaults to a catalogue theme', () => {
    expect(LEVELS).toEqual(['A1', 'A2', 'B1', 'B2', 'C1'])
    expect(DEFAULT_THEME).toBe('bases')
    expect(CATALOG.some((theme) => theme.id === DEFAULT_THEME)).toBe(true)
  })

  it('gives the French dictionary exactly the catalogue names and descriptions', () => {
    const fromCatalogue = Object.fromEntries(
      CATALOG.flatMap((theme) => [
        [`theme.${theme.id}.name`, theme.name],
        [`theme.${theme.id}.desc`, theme.description],
      ]),
    )
    expect(contentFr).toEqual(fromCatalogue)
    expect(Object.keys(contentFr)).toHaveLength(296)
  })

  // Two themes shown under one name in some language could not be told apart in the picker.
  it.each(Object.entries({ fr: contentFr, en: contentEn, it: contentIt, es: contentEs, de: contentDe, ru: contentRu, nl: contentNl }))(
    'gives every theme its own name and description in %s',
    (_lang, dictionary) => {
      const texts = (part: 'name' | 'desc') => CATALOG.map((theme) => (dictionary as Record<string, string>)[`theme.${theme.id}.${part}`]!)
      expect(duplicates(texts('name'))).toEqual([])
      expect(duplicates(texts('desc'))).toEqual([])
    },
  )
})
