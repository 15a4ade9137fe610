import { describe, expect, it } from 'vitest'
import type { CustomList } from './listRules'
import { customThemeId, customThemes, isCustomThemeId, listIdOf, listItems, pairMatches } from './listThemes'

const frDe: CustomList = {
  id: 'abc',
  name: 'Au zoo',
  langA: 'fr',
  langB: 'de',
  words: [
    { id: 'w1', a: 'le chat', b: 'die Katze' },
    { id: 'w2', a: 'le lion', b: '  ' },
    { id: 'w3', a: ' le zèbre ', b: 'das Zebra' },
  ],
  sentences: [{ id: 's1', a: 'Le chat dort.', b: 'Die Katze schläft.' }],
  updatedAt: 1,
}
const enIt: CustomList = { ...frDe, id: 'def', name: 'Cibo', langA: 'en', langB: 'it', words: [], sentences: [] }

describe('lists as game content', () => {
  it.each([
    { native: 'fr', target: 'de', fits: true },
    { native: 'de', target: 'fr', fits: true },
    { native: 'fr', target: 'en', fits: false },
    { native: 'it', target: 'es', fits: false },
    { native: 'fr', target: 'fr', fits: false },
  ])('serves $native → $target: $fits', ({ native, target, fits }) => {
    expect(pairMatches(frDe, native, target)).toBe(fits)
  })

  it('turns complete entries into content entries of the list theme', () => {
    expect(listItems(frDe, 'words')).toEqual([
      { id: 'abc.w1', theme: 'mes:abc', en: '', fr: 'le chat', it: '', es: '', de: 'die Katze', ru: '', nl: '' },
      { id: 'abc.w3', theme: 'mes:abc', en: '', fr: 'le zèbre', it: '', es: '', de: 'das Zebra', ru: '', nl: '' },
    ])
    expect(listItems(frDe, 'sentences').map((item) => [item.id, item.de])).toEqual([['abc.s1', 'Die Katze schläft.']])
  })

  it('offers the fitting lists as themes, in list order, with their complete counts', () => {
    const expected = { id: 'mes:abc', name: 'Au zoo', icon: '📝', category: 'Mes listes', words: 2, sentences: 1, custom: true }
    expect(customThemes([enIt, frDe], 'de', 'fr')).toEqual([expected])
    expect(customThemes([enIt, frDe], 'fr', 'de')).toEqual([expected])
    expect(customThemes([enIt, frDe], 'it', 'en').map((theme) => theme.id)).toEqual(['mes:def'])
    expect(customThemes([enIt, frDe], 'fr', 'en')).toEqual([])
  })

  it.each([
    { themeId: 'mes:abc', custom: true, listId: 'abc' },
    { themeId: 'bases', custom: false, listId: undefined },
    { themeId: 'mesures', custom: false, listId: undefined },
  ])('reads $themeId as a list: $custom', ({ themeId, custom, listId }) => {
    expect(isCustomThemeId(themeId)).toBe(custom)
    expect(listIdOf(themeId)).toBe(listId)
    if (listId) expect(customThemeId(listId)).toBe(themeId)
  })
})
