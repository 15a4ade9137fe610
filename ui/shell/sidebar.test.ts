import { describe, expect, it } from 'vitest'
import { createReleaseGate } from './release'
import { isCurrentEntry, visibleEntries } from './sidebar'
import type { ScreenDescriptor } from './screenTypes'

const load = async () => ({})

// Deliberately out of order: the placement's order decides, not the list.
const SCREENS: ScreenDescriptor[] = [
  { name: 'reglages', path: '/reglages', screen: load, gate: { kind: 'open' }, icon: '⚙️', sidebar: { group: 'personal', order: 30, label: 'nav.settings' } },
  { name: 'jeux-orthographe', path: '/jeux/orthographe', screen: load, gate: { kind: 'game', game: 'orthographe' }, icon: '✏️', sidebar: { group: 'learn', order: 60, label: 'nav.spelling' } },
  { name: 'jeux-cartes', path: '/jeux/cartes', screen: load, gate: { kind: 'game', game: 'cartes' }, icon: '🃏', sidebar: { group: 'learn', order: 10, label: 'nav.cards' } },
  { name: 'index', path: '/', screen: load, gate: { kind: 'open' }, icon: '🏡', sidebar: { group: 'learn', order: 0, label: 'nav.home' } },
  { name: 'compte', path: '/compte', screen: load, gate: { kind: 'account' }, icon: '👤', sidebar: { group: 'personal', order: 20, label: 'nav.account' } },
  { name: 'legal', path: '/legal', screen: load, gate: { kind: 'open' } },
]

function rules(version: string, accountAvailable: boolean) {
  const gate = createReleaseGate(version)
  return { isGameReleased: gate.isGameReleased, isFeatureReleased: gate.isFeatureReleased, accountAvailable: () => accountAvailable }
}

describe('sidebar entries', () => {
  it('shows only what the release offers, in the placement order', () => {
    expect(visibleEntries('learn', rules('1.0.0', true), SCREENS).map((e) => e.path)).toEqual(['/', '/jeux/cartes'])
    expect(visibleEntries('learn', rules('2.3.4', true), SCREENS)).toEqual([
      { path: '/', label: 'nav.home', icon: '🏡' },
      { path: '/jeux/cartes', label: 'nav.cards', icon: '🃏' },
      { path: '/jeux/orthographe', label: 'nav.spelling', icon: '✏️' },
    ])
  })

  it('leaves out the account when it is unavailable', () => {
    expect(visibleEntries('personal', rules('2.3.4', false), SCREENS).map((e) => e.path)).toEqual(['/reglages'])
    expect(visibleEntries('personal', rules('2.3.4', true), SCREENS).map((e) => e.path)).toEqual(['/compte', '/reglages'])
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
