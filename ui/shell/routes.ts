// The guards applied to every navigation, in order: the account guard, then the release guard;
// a path that matches no screen falls through to the router's not-found screen.

import type { RouteLocationRaw } from 'vue-router'

export const NOT_FOUND_ROUTE = 'not-found'

export interface GuardContext {
  accountAvailable: boolean
  /** Web build only: every screen but the account and legal ones waits for a sign-in. */
  signInRequired: boolean
  isRouteReleased(path: string): boolean
}

export interface GuardTarget {
  path: string
  query: Record<string, unknown>
}

/** Where a navigation must go instead, or null to let it through. Unmatched paths pass: the
 * router's catch-all shows the not-found screen for them. */
export function guardRedirect(to: GuardTarget, ctx: GuardContext): RouteLocationRaw | null {
  if (to.path === '/compte' && !ctx.accountAvailable) return { path: '/' }
  if (ctx.signInRequired && to.path !== '/legal' && to.path !== '/compte') {
    const reset = to.query.reset
    return typeof reset === 'string' ? { path: '/compte', query: { reset } } : { path: '/compte' }
  }
  if (!ctx.isRouteReleased(to.path)) return { path: '/' }
  return null
}
