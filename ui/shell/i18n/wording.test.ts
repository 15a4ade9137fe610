import { describe, expect, it } from 'vitest'
import { LANG_CODES } from '../languages'
import { CATALOGUE, CONTENT_PARTS } from './catalogue'

const french = CATALOGUE.fr

// A game's sidebar entry and its name on cards and titles are one word wherever French uses one
// word: pairs are found in the French dictionary, so a game added later keeps the rule.
const SHARED_NAMES = Object.keys(french)
  .filter((key) => /^game\.[a-z]+\.name$/.test(key))
  .flatMap((gameKey) =>
    Object.keys(french)
      .filter((key) => key.startsWith('nav.') && french[key] === french[gameKey])
      .map((navKey) => [navKey, gameKey] as const),
  )

// Names that French spells differently but a language settled on as one word.
const AGREED_NAMES = [
  ['it', 'nav.cards', 'game.cartes.name'],
  ['es', 'nav.links', 'game.liens.name'],
] as const

describe('one name per game', () => {
  it('finds the games whose French sidebar entry is their name', () => {
    expect(SHARED_NAMES.map(([, gameKey]) => gameKey)).toEqual(expect.arrayContaining(['game.ecoute.name', 'game.memoire.name', 'game.orthographe.name']))
  })

  it.each(LANG_CODES)('%s names each game in the sidebar as on its card', (lang) => {
    const differing = SHARED_NAMES.filter(([navKey, gameKey]) => CATALOGUE[lang][navKey] !== CATALOGUE[lang][gameKey]).map(
      ([navKey, gameKey]) => `${navKey} "${CATALOGUE[lang][navKey]}" ≠ ${gameKey} "${CATALOGUE[lang][gameKey]}"`,
    )
    expect(differing).toEqual([])
  })

  it.each(AGREED_NAMES)('%s uses one word for %s and %s', (lang, navKey, gameKey) => {
    expect(CATALOGUE[lang][navKey]).toBe(CATALOGUE[lang][gameKey])
  })

  it('calls the flashcards by the same word on the home screen in Italian', () => {
    expect(CATALOGUE.it['home.reviewCards']).toContain(CATALOGUE.it['game.cartes.name']!.toLowerCase())
  })
})

describe('categories and themes', () => {
  it.each(LANG_CODES)('%s never gives a category the name of a theme', (lang) => {
    const themeNames = new Set(Object.entries(CONTENT_PARTS[lang]).filter(([key]) => key.endsWith('.name')).map(([, name]) => name.toLocaleLowerCase(lang)))
    expect(themeNames.size).toBeGreaterThan(20)
    const clashes = Object.entries(CATALOGUE[lang])
      .filter(([key, name]) => key.startsWith('cat.') && themeNames.has(name.toLocaleLowerCase(lang)))
      .map(([key, name]) => `${key} "${name}"`)
    expect(clashes).toEqual([])
  })
})
