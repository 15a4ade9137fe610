import { describe, expect, it } from 'vitest'
import { createReleaseGate, currentRelease, isRouteReleased, offeredSet, readReleaseMarker } from './release'
import { RELEASES } from './releaseTable'
import { compareVersions, isVersionAtLeast } from './version'

describe('version comparison', () => {
  it.each([
    ['1.10.0', '1.9.0', 1],
    ['1.9.0', '1.10.0', -1],
    ['2.3', '2.3.0', 0],
    ['2.3.0', '2.3', 0],
    ['2.3.4', '2.3.4', 0],
    ['2.0.0', '1.12.0', 1],
    ['1.0.0', '1.0.1', -1],
    ['2', '1.99.99', 1],
  ])('%s against %s', (a, b, sign) => {
    expect(Math.sign(compareVersions(a, b))).toBe(sign)
    expect(isVersionAtLeast(a, b)).toBe(sign >= 0)
  })
})

describe('release table', () => {
  it('lists 82 themes, all in the 2.1.0 entry, without repeats', () => {
    const withThemes = RELEASES.filter((entry) => entry.themes)
    expect(withThemes.map((entry) => entry.version)).toEqual(['2.1.0'])
    expect(new Set(withThemes[0]!.themes).size).toBe(82)
  })

  it('is in ascending version order', () => {
    for (let i = 1; i < RELEASES.length; i++) {
      expect(compareVersions(RELEASES[i]!.version, RELEASES[i - 1]!.version)).toBeGreaterThan(0)
    }
  })

  it('offers only the entries not later than the release', () => {
    const offered = offeredSet('1.3.0')
    expect([...offered.langs]).toEqual(['fr', 'en', 'it', 'nl'])
    expect([...offered.levels]).toEqual(['A1', 'A2'])
    expect([...offered.games]).toEqual(['cartes', 'liens', 'traduction', 'ecoute', 'dictee', 'memoire'])
    expect([...offered.grammar]).toEqual(['articles', 'pluriel'])
    expect([...offered.features]).toEqual(['compte', 'grammaire', 'voixMasculine'])
    expect(offered.themes.size).toBe(0)
  })
})

describe('release 1.4.0', () => {
  const gate = createReleaseGate('1.4.0')

  const cases: [string, boolean, boolean][] = [
    ['es', gate.isLangReleased('es'), true],
    ['ru', gate.isLangReleased('ru'), false],
    ['de', gate.isLangReleased('de'), false],
    ['memoire', gate.isGameReleased('memoire'), true],
    ['orthographe', gate.isGameReleased('orthographe'), false],
    ['pluriel', gate.isGrammarReleased('pluriel'), true],
    ['conjugaison', gate.isGrammarReleased('conjugaison'), false],
    ['voixMasculine', gate.isFeatureReleased('voixMasculine'), true],
    ...['listes', 'production', 'niveau', 'parcours', 'verbes'].map((feature): [string, boolean, boolean] => [feature, gate.isFeatureReleased(feature), false]),
    ['A2 theme', gate.isThemeReleased('cuisine', 'A2'), true],
    ...['B1', 'B2', 'C1'].map((level): [string, boolean, boolean] => [`${level} theme`, gate.isThemeReleased('cuisine', level), false]),
    ['at least 1.4', gate.isReleaseAtLeast('1.4'), true],
    ['at least 2.1.0', gate.isReleaseAtLeast('2.1.0'), false],
  ]

  it.each(cases)('%s: %s, expected %s', (_what, actual, expected) => {
    expect(actual).toBe(expected)
  })

  it.each([
    ['/', true],
    ['/progression', true],
    ['/reglages', true],
    ['/jeux/cartes', true],
    ['/jeux/memoire', true],
    ['/jeux/grammaire', true],
    ['/jeux/orthographe', false],
    ['/jeux/production', false],
    ['/listes', false],
    ['/listes/abc', false],
    ['/niveau', false],
    ['/verbes', false],
  ])('route %s is %s', (path, allowed) => {
    expect(gate.isRouteReleased(path)).toBe(allowed)
  })
})

describe('release 2.0.0', () => {
  const gate = createReleaseGate('2.0.0')

  it('holds back a theme named in a later entry even though its level is out', () => {
    expect(gate.isThemeReleased('pharmacie', 'B1')).toBe(false)
    expect(gate.isThemeReleased('hopital', 'B1')).toBe(true)
  })

  it('offers Russian and the features up to 2.0.0, but not the later ones', () => {
    expect(gate.isLangReleased('ru')).toBe(true)
    expect(gate.isRouteReleased('/verbes')).toBe(true)
    expect(gate.isGrammarReleased('futur')).toBe(false)
    expect(gate.isRouteReleased('/jeux/orthographe')).toBe(false)
  })

  it('offers a listed theme once its entry arrives', () => {
    expect(createReleaseGate('2.1.0').isThemeReleased('pharmacie', 'B1')).toBe(true)
  })
})

describe('release marker', () => {
  function page(marker?: string): Document {
    const doc = document.implementation.createHTMLDocument('')
    if (marker !== undefined) {
      const meta = doc.createElement('meta')
      meta.setAttribute('name', 'talvino-release')
      meta.setAttribute('content', marker)
      doc.head.append(meta)
    }
    return doc
  }

  it.each([
    [undefined, '2.3.4'],
    ['1.4.0', '1.4.0'],
    ['1.10.2', '1.10.2'],
    ['1.4', '2.3.4'],
    ['v1.4.0', '2.3.4'],
    ['1.4.0-beta', '2.3.4'],
    ['', '2.3.4'],
  ])('marker %s gives release %s', (marker, release) => {
    expect(readReleaseMarker(page(marker))).toBe(release)
  })

  it('offers everything in a page without marker', () => {
    expect(currentRelease).toBe('2.3.4')
    expect(['/jeux/orthographe', '/listes/x', '/niveau', '/verbes', '/jeux/production'].every(isRouteReleased)).toBe(true)
  })
})
