// The sidebar's two groups of entries, built from the screen registry: a screen with a sidebar
// placement is shown when the running release (and, for the account, the account) opens its gate.

import { isGateOpen, SCREENS, sidebarScreens, type GateRules } from './screenRegistry'
import type { ScreenDescriptor } from './screenTypes'

export interface SidebarEntry {
  path: string
  label: string
  icon: string
}

export const ACCOUNT_PATH = '/compte'

export function visibleEntries(
  group: 'learn' | 'personal',
  rules: GateRules,
  screens: readonly ScreenDescriptor[] = SCREENS,
): SidebarEntry[] {
  return sidebarScreens(group, screens)
    .filter((screen) => isGateOpen(screen.gate, rules))
    .map((screen) => ({ path: screen.path, label: screen.sidebar?.label ?? '', icon: screen.icon ?? '' }))
}

/** Whether an entry is the current screen's: the exact path, or a screen below it ("/listes/x"). */
export function isCurrentEntry(entryPath: string, currentPath: string): boolean {
  if (entryPath === '/') return currentPath === '/'
  return currentPath === entryPath || currentPath.startsWith(`${entryPath}/`)
}
