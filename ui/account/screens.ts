// The screens of the account and of the learner's own lists.

import type { ScreenDescriptor } from '../shell/screenTypes'

export const ACCOUNT_SCREENS: readonly ScreenDescriptor[] = [
  {
    name: 'compte',
    path: '/compte',
    screen: () => import('./AccountPage.vue'),
    gate: { kind: 'account' },
    icon: '👤',
    sidebar: { group: 'personal', order: 20, label: 'nav.account' },
  },
  {
    name: 'listes',
    path: '/listes',
    screen: () => import('./ListsPage.vue'),
    gate: { kind: 'feature', feature: 'listes' },
    icon: '📝',
    sidebar: { group: 'learn', order: 100, label: 'nav.lists' },
  },
  {
    name: 'listes-id',
    path: '/listes/:id',
    screen: () => import('./ListEditorPage.vue'),
    gate: { kind: 'feature', feature: 'listes' },
  },
]
