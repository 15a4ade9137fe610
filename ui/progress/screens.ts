// The screens of progress and rewards.

import type { ScreenDescriptor } from '../shell/screenTypes'

export const PROGRESS_SCREENS: readonly ScreenDescriptor[] = [
  {
    name: 'progression',
    path: '/progression',
    screen: () => import('./ProgressionPage.vue'),
    gate: { kind: 'open' },
    icon: '📈',
    sidebar: { group: 'personal', order: 10, label: 'nav.progress' },
  },
]
