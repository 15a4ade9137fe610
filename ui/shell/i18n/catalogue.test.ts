import { describe, expect, it } from 'vitest'
import { LANG_CODES, type LangCode } from '../languages'
import { CATALOGUE, CONTENT_PARTS, FRENCH_PARTS, hasMessage, lookup, type Dictionary } from './catalogue'

const others = LANG_CODES.filter((code) => code !== 'fr')

// Each plural or placeholder group of a message, as "name" or "name/forms".
function groups(text: string): string[] {
  return [...text.matchAll(/\{(\w+)((?:\|[^|}]*){0,3})\}/g)]
    .map(([, name, forms]) => `${name}/${forms ? forms.split('|').length - 1 : 0}`)
    .sort()
}

describe('the seven dictionaries', () => {
  it.each(others)('%s has exactly the French keys', (lang) => {
    expect(Object.keys(CATALOGUE[lang]).sort()).toEqual(Object.keys(CATALOGUE.fr).sort())
  })

  it.each(others)('%s has no empty value and no value equal to its key', (lang) => {
    const faulty = Object.entries(CATALOGUE[lang]).filter(([key, text]) => text.trim() === '' || text === key)
    expect(faulty).toEqual([])
  })

  it.each(LANG_CODES)('%s keeps theme names apart from the interface texts', (lang) => {
    const content = Object.keys(CONTENT_PARTS[lang])
    expect(content.filter((key) => !/^theme\.[a-z0-9]+\.(name|desc)$/.test(key))).toEqual([])
  })

  it('defines each key in one part only (content, interface or one screen)', () => {
    const seen = new Set<string>()
    const repeated = FRENCH_PARTS.flatMap((part) => Object.keys(part)).filter((key) => seen.has(key) || !seen.add(key))
    expect(repeated).toEqual([])
  })

  it.each(others)('%s uses the same parameters as French, with three forms only in Russian', (lang) => {
    const mismatched = Object.keys(CATALOGUE.fr).filter((key) => {
      const expected = groups(CATALOGUE.fr[key]!).map((group) => (lang === 'ru' ? group.replace(/\/2$/, '/3') : group))
      return JSON.stringify(groups(CATALOGUE[lang][key]!)) !== JSON.stringify(expected)
    })
    expect(mismatched).toEqual([])
  })

  it('names every language as a title and inside a sentence', () => {
    expect(CATALOGUE.fr['lang.fr']).toBe('Français')
    expect(CATALOGUE.fr['langMid.fr']).toBe('français')
    for (const code of LANG_CODES) expect(hasMessage(`lang.${code}`) && hasMessage(`langMid.${code}`)).toBe(true)
  })

  it('carries the reference plural messages', () => {
    expect(CATALOGUE.fr['common.words']).toBe('{n} {n|mot|mots}')
    expect(CATALOGUE.ru['common.words']).toBe('{n} {n|слово|слова|слов}')
  })
})

describe('lookup', () => {
  const empty: Dictionary = {}
  const fixture: Record<LangCode, Dictionary> = {
    fr: { 'home.ready': 'Prêt ?', 'home.only': 'Seulement en français', 'home.blank': 'Vide' },
    en: { 'home.ready': 'Ready?' },
    it: empty,
    es: empty,
    de: empty,
    ru: empty,
    nl: { 'home.blank': '' },
  }

  it.each([
    ['en', 'home.ready', 'Ready?'],
    ['nl', 'home.ready', 'Prêt ?'],
    ['nl', 'home.only', 'Seulement en français'],
    ['nl', 'home.blank', ''],
    ['nl', 'home.nowhere', 'home.nowhere'],
    ['fr', 'home.nowhere', 'home.nowhere'],
    ['en', 'constructor', 'constructor'],
  ] as const)('%s %s gives "%s"', (lang, key, text) => {
    expect(lookup(lang, key, fixture)).toBe(text)
  })

  it('asks the French dictionary whether a message exists', () => {
    expect(hasMessage('common.words')).toBe(true)
    expect(hasMessage('cat.Inconnue')).toBe(false)
  })
})
