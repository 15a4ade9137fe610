// The game screens, in the order of the sidebar and of the home screen's cards.

import { gameScreen, type ScreenDescriptor } from '../shell/screenTypes'

export const GAME_SCREENS: readonly ScreenDescriptor[] = [
  gameScreen('cartes', () => import('./cards/CardsPage.vue'), {
    icon: '🃏',
    sidebar: { group: 'learn', order: 10, label: 'nav.cards' },
    card: { game: 'cartes', order: 10, gradient: 'from-electric-500/25 to-violet-500/10' },
  }),
  gameScreen('liens', () => import('./links/LinksPage.vue'), {
    icon: '🔗',
    sidebar: { group: 'learn', order: 20, label: 'nav.links' },
    card: { game: 'liens', order: 20, gradient: 'from-emerald-500/25 to-electric-500/10' },
  }),
  gameScreen('traduction', () => import('./translation/TranslationPage.vue'), {
    icon: '💬',
    sidebar: { group: 'learn', order: 30, label: 'nav.sentences' },
    card: { game: 'traduction', order: 30, gradient: 'from-violet-500/25 to-rose-500/10' },
  }),
  gameScreen('ecoute', () => import('./listening/ListeningPage.vue'), {
    icon: '🎧',
    sidebar: { group: 'learn', order: 40, label: 'nav.listen' },
    card: { game: 'ecoute', order: 40, gradient: 'from-amber-500/25 to-rose-500/10' },
  }),
  gameScreen('dictee', () => import('./dictation/DictationPage.vue'), {
    icon: '✍️',
    sidebar: { group: 'learn', order: 50, label: 'nav.dictation' },
    card: { game: 'dictee', order: 50, gradient: 'from-sky-500/25 to-violet-500/10' },
  }),
  gameScreen('orthographe', () => import('./spelling/SpellingPage.vue'), {
    icon: '✏️',
    sidebar: { group: 'learn', order: 60, label: 'nav.spelling' },
    card: { game: 'orthographe', order: 60, gradient: 'from-emerald-500/25 to-sky-500/10' },
  }),
  gameScreen('memoire', () => import('./memory/MemoryPage.vue'), {
    icon: '🧠',
    sidebar: { group: 'learn', order: 70, label: 'nav.memory' },
    card: { game: 'memoire', order: 70, gradient: 'from-rose-500/25 to-amber-500/10' },
  }),
  {
    name: 'jeux-grammaire',
    path: '/jeux/grammaire',
    screen: () => import('./grammar/GrammarPage.vue'),
    gate: { kind: 'feature', feature: 'grammaire' },
    icon: '🧩',
    sidebar: { group: 'learn', order: 80, label: 'nav.grammar' },
  },
  {
    name: 'jeux-production',
    path: '/jeux/production',
    screen: () => import('./production/ProductionPage.vue'),
    gate: { kind: 'feature', feature: 'production' },
    icon: '🎙️',
    sidebar: { group: 'learn', order: 90, label: 'nav.speaking' },
  },
  {
    name: 'verbes',
    path: '/verbes',
    screen: () => import('./verbs/VerbsPage.vue'),
    gate: { kind: 'feature', feature: 'verbes' },
    icon: '📚',
    sidebar: { group: 'learn', order: 110, label: 'nav.verbs' },
  },
  {
    name: 'niveau',
    path: '/niveau',
    screen: () => import('./placement/PlacementPage.vue'),
    gate: { kind: 'feature', feature: 'niveau' },
  },
]
