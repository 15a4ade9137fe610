// The shell's own screens.

import type { ScreenDescriptor } from './screenTypes'

export const SHELL_SCREENS: readonly ScreenDescriptor[] = [
  {
    name: 'index',
    path: '/',
    screen: () => import('./home/HomePage.vue'),
    gate: { kind: 'open' },
    icon: '🏡',
    sidebar: { group: 'learn', order: 0, label: 'nav.home' },
  },
  { name: 'legal', path: '/legal', screen: () => import('./legal/LegalPage.vue'), gate: { kind: 'open' } },
  {
    name: 'reglages',
    path: '/reglages',
    screen: () => import('./settings/SettingsPage.vue'),
    gate: { kind: 'open' },
    icon: '⚙️',
    sidebar: { group: 'personal', order: 30, label: 'nav.settings' },
  },
]
