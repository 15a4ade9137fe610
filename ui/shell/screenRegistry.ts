// Every screen of this interface, gathered from the subsystems' lists, and the questions the
// router, the sidebar, the home screen and the guards ask of them.

import { ACCOUNT_SCREENS } from '../account/screens'
import { GAME_SCREENS } from '../games/screens'
import { PROGRESS_SCREENS } from '../progress/screens'
import { SHELL_SCREENS } from './screens'
import type { ScreenDescriptor, ScreenGate } from './screenTypes'

export const SCREENS: readonly ScreenDescriptor[] = [...SHELL_SCREENS, ...GAME_SCREENS, ...PROGRESS_SCREENS, ...ACCOUNT_SCREENS]

function matches(pattern: string, path: string): boolean {
  const wanted = pattern.split('/')
  const given = path.split('/')
  return wanted.length === given.length && wanted.every((part, i) => (part.startsWith(':') ? given[i] !== '' : part === given[i]))
}

/** The screen shown at a path, if this interface has one. */
export function screenAt(path: string, screens: readonly ScreenDescriptor[] = SCREENS): ScreenDescriptor | undefined {
  return screens.find((screen) => matches(screen.path, path))
}

/** Whether this interface has a screen at a path. */
export function hasScreen(path: string): boolean {
  return screenAt(path) !== undefined
}

export interface GateRules {
  isGameReleased(game: string): boolean
  isFeatureReleased(feature: string): boolean
  accountAvailable(): boolean
}

export function isGateOpen(gate: ScreenGate, rules: GateRules): boolean {
  switch (gate.kind) {
    case 'open':
      return true
    case 'game':
      return rules.isGameReleased(gate.game)
    case 'feature':
      return rules.isFeatureReleased(gate.feature)
    case 'account':
      return rules.accountAvailable()
  }
}

/** A sidebar group's screens, in their order. */
export function sidebarScreens(group: 'learn' | 'personal', screens: readonly ScreenDescriptor[] = SCREENS): ScreenDescriptor[] {
  return screens
    .filter((screen) => screen.sidebar?.group === group)
    .sort((a, b) => (a.sidebar?.order ?? 0) - (b.sidebar?.order ?? 0))
}

/** The screens the home screen shows as game cards, in their order. */
export function cardScreens(screens: readonly ScreenDescriptor[] = SCREENS): ScreenDescriptor[] {
  return screens.filter((screen) => screen.card !== undefined).sort((a, b) => (a.card?.order ?? 0) - (b.card?.order ?? 0))
}

/** Whether a navigation to a path is let through by the release: a screen's own gate, or for a
 * path with no screen the release's route rule (an unknown game then leads home, not to the
 * not-found screen). */
export function isPathReleased(path: string, rules: GateRules & { isRouteReleased(path: string): boolean }): boolean {
  const screen = screenAt(path)
  return screen ? isGateOpen(screen.gate, rules) : rules.isRouteReleased(path)
}
