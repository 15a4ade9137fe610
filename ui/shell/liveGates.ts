// The running release and account state, as the screen registry's gate rules.

import { accountHooks } from './accountHooks'
import { isFeatureReleased, isGameReleased, isRouteReleased } from './release'
import { isPathReleased, type GateRules } from './screenRegistry'

export const liveGateRules: GateRules = {
  isGameReleased,
  isFeatureReleased,
  accountAvailable: () => accountHooks.available(),
}

export function isLivePathReleased(path: string): boolean {
  return isPathReleased(path, { ...liveGateRules, isRouteReleased })
}
