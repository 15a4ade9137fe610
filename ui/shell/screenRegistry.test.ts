import { describe, expect, it } from 'vitest'
import { createReleaseGate } from './release'
import { cardScreens, isGateOpen, isPathReleased, screenAt, SCREENS, sidebarScreens } from './screenRegistry'
import type { ScreenGate } from './screenTypes'

// The address table every screen must fit: path, route name and release gate.
const ROUTES: readonly [string, string, ScreenGate][] = [
  ['/', 'index', { kind: 'open' }],
  ['/jeux/cartes', 'jeux-cartes', { kind: 'game', game: 'cartes' }],
  ['/jeux/liens', 'jeux-liens', { kind: 'game', game: 'liens' }],
  ['/jeux/memoire', 'jeux-memoire', { kind: 'game', game: 'memoire' }],
  ['/jeux/traduction', 'jeux-traduction', { kind: 'game', game: 'traduction' }],
  ['/jeux/dictee', 'jeux-dictee', { kind: 'game', game: 'dictee' }],
  ['/jeux/orthographe', 'jeux-orthographe', { kind: 'game', game: 'orthographe' }],
  ['/jeux/ecoute', 'jeux-ecoute', { kind: 'game', game: 'ecoute' }],
  ['/jeux/production', 'jeux-production', { kind: 'feature', feature: 'production' }],
  ['/jeux/grammaire', 'jeux-grammaire', { kind: 'feature', feature: 'grammaire' }],
  ['/verbes', 'verbes', { kind: 'feature', feature: 'verbes' }],
  ['/niveau', 'niveau', { kind: 'feature', feature: 'niveau' }],
  ['/progression', 'progression', { kind: 'open' }],
  ['/reglages', 'reglages', { kind: 'open' }],
  ['/compte', 'compte', { kind: 'account' }],
  ['/listes', 'listes', { kind: 'feature', feature: 'listes' }],
  ['/listes/:id', 'listes-id', { kind: 'feature', feature: 'listes' }],
  ['/legal', 'legal', { kind: 'open' }],
]

// The sidebar, group by group, in order: path, text key, icon.
const SIDEBAR = {
  learn: [
    ['/', 'nav.home', '🏡'],
    ['/jeux/cartes', 'nav.cards', '🃏'],
    ['/jeux/liens', 'nav.links', '🔗'],
    ['/jeux/traduction', 'nav.sentences', '💬'],
    ['/jeux/ecoute', 'nav.listen', '🎧'],
    ['/jeux/dictee', 'nav.dictation', '✍️'],
    ['/jeux/orthographe', 'nav.spelling', '✏️'],
    ['/jeux/memoire', 'nav.memory', '🧠'],
    ['/jeux/grammaire', 'nav.grammar', '🧩'],
    ['/jeux/production', 'nav.speaking', '🎙️'],
    ['/listes', 'nav.lists', '📝'],
    ['/verbes', 'nav.verbs', '📚'],
  ],
  personal: [
    ['/progression', 'nav.progress', '📈'],
    ['/compte', 'nav.account', '👤'],
    ['/reglages', 'nav.settings', '⚙️'],
  ],
} as const

// The home screen's game cards, in order: id, icon, gradient.
const CARDS = [
  ['cartes', '🃏', 'from-electric-500/25 to-violet-500/10'],
  ['liens', '🔗', 'from-emerald-500/25 to-electric-500/10'],
  ['traduction', '💬', 'from-violet-500/25 to-rose-500/10'],
  ['ecoute', '🎧', 'from-amber-500/25 to-rose-500/10'],
  ['dictee', '✍️', 'from-sky-500/25 to-violet-500/10'],
  ['orthographe', '✏️', 'from-emerald-500/25 to-sky-500/10'],
  ['memoire', '🧠', 'from-rose-500/25 to-amber-500/10'],
] as const

const built = new Set(SCREENS.map((screen) => screen.path))

describe('screen registry', () => {
  it('gives every built screen its place in the address table, once', () => {
    const misplaced = SCREENS.filter((screen) => {
      const row = ROUTES.find(([path]) => path === screen.path)
      return !row || row[1] !== screen.name || JSON.stringify(row[2]) !== JSON.stringify(screen.gate)
    })
    expect(misplaced.map((screen) => screen.path)).toEqual([])
    expect(built.size).toBe(SCREENS.length)
  })

  it.each(['learn', 'personal'] as const)('orders the %s group of the sidebar as the table does', (group) => {
    const expected = SIDEBAR[group].filter(([path]) => built.has(path)).map((entry) => [...entry])
    expect(sidebarScreens(group).map((screen) => [screen.path, screen.sidebar?.label, screen.icon])).toEqual(expected)
  })

  it('shows the built games as cards in catalogue order, with their icons and gradients', () => {
    const expected = CARDS.filter(([id]) => built.has(`/jeux/${id}`)).map((card) => [...card])
    expect(cardScreens().map((screen) => [screen.card?.game, screen.icon, screen.card?.gradient])).toEqual(expected)
  })

  it('finds a screen by path, a list id standing for its segment', () => {
    const fixture = [
      { name: 'listes-id', path: '/listes/:id', screen: async () => ({}), gate: { kind: 'open' } as const },
      { name: 'index', path: '/', screen: async () => ({}), gate: { kind: 'open' } as const },
    ]
    expect(screenAt('/listes/abc', fixture)?.name).toBe('listes-id')
    expect(screenAt('/', fixture)?.name).toBe('index')
    expect(screenAt('/listes/', fixture)).toBeUndefined()
    expect(screenAt('/listes/a/b', fixture)).toBeUndefined()
  })

  it.each(['1.0.0', '2.0.0', '2.3.4'])('opens each gate of the table as the release %s route rule does', (version) => {
    const gate = createReleaseGate(version)
    const rules = { isGameReleased: gate.isGameReleased, isFeatureReleased: gate.isFeatureReleased, accountAvailable: () => true }
    const differing = ROUTES.filter(([path, , screenGate]) => isGateOpen(screenGate, rules) !== gate.isRouteReleased(path.replace(':id', 'x')))
    expect(differing).toEqual([])
  })

  it.each([
    ['/jeux/inconnu', false],
    ['/jeux/inconnu2', true],
    ['/jeux/cartes', true],
  ])('lets %s through the release guard: %s', (path, released) => {
    const gate = createReleaseGate('2.3.4')
    const rules = { ...gate, accountAvailable: () => true }
    expect(isPathReleased(path, rules)).toBe(released)
  })
})
