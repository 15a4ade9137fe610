import { describe, expect, it } from 'vitest'
import { createReleaseGate } from './release'
import { isCurrentEntry, LEARN_ENTRIES, PERSONAL_ENTRIES, visibleEntries } from './sidebar'

const everyScreen = () => true

describe('sidebar entries', () => {
  it('shows only what the release offers, in the fixed order', () => {
    const rules = { isRouteReleased: createReleaseGate('1.0.0').isRouteReleased, hasScreen: everyScreen, accountAvailable: true }
    expect(visibleEntries(LEARN_ENTRIES, rules).map((e) => e.path)).toEqual([
      '/',
      '/jeux/cartes',
      '/jeux/liens',
      '/jeux/traduction',
      '/jeux/ecoute',
    ])
  })

  it('leaves out screens not built into this interface and the account when it is unavailable', () => {
    const rules = {
      isRouteReleased: createReleaseGate('2.3.4').isRouteReleased,
      hasScreen: (path: string) => path !== '/reglages',
      accountAvailable: false,
    }
    expect(visibleEntries(PERSONAL_ENTRIES, rules).map((e) => e.path)).toEqual(['/progression'])
  })

  it.each([
    ['/', '/', true],
    ['/', '/jeux/cartes', false],
    ['/listes', '/listes/x1', true],
    ['/listes', '/listesx', false],
    ['/jeux/cartes', '/jeux/cartes', true],
  ])('entry %s is current on %s: %s', (entry, current, expected) => {
    expect(isCurrentEntry(entry, current)).toBe(expected)
  })
})
