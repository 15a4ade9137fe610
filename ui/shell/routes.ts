// The address table. Every screen has a path in the address fragment, a route name and a release
// gate (the gate is the route rule of the release module, applied by the guard and the sidebar).
// A route whose screen has not been built into this interface is left out of the router, so its
// address shows the not-found screen and the sidebar leaves its entry out.

import type { Component } from 'vue'
import type { RouteLocationRaw } from 'vue-router'

type Screen = () => Promise<Component | { default: Component }>

export interface RouteEntry {
  path: string
  name: string
  screen?: Screen
}

export const ROUTE_TABLE: readonly RouteEntry[] = [
  { path: '/', name: 'index', screen: () => import('./pages/HomePage.vue') },
  { path: '/jeux/cartes', name: 'jeux-cartes', screen: () => import('../games/cards/CardsPage.vue') },
  { path: '/jeux/liens', name: 'jeux-liens' },
  { path: '/jeux/memoire', name: 'jeux-memoire' },
  { path: '/jeux/traduction', name: 'jeux-traduction' },
  { path: '/jeux/dictee', name: 'jeux-dictee' },
  { path: '/jeux/orthographe', name: 'jeux-orthographe' },
  { path: '/jeux/ecoute', name: 'jeux-ecoute' },
  { path: '/jeux/production', name: 'jeux-production' },
  { path: '/jeux/grammaire', name: 'jeux-grammaire' },
  { path: '/verbes', name: 'verbes' },
  { path: '/niveau', name: 'niveau' },
  { path: '/progression', name: 'progression' },
  { path: '/reglages', name: 'reglages' },
  { path: '/compte', name: 'compte' },
  { path: '/listes', name: 'listes' },
  { path: '/listes/:id', name: 'listes-id' },
  { path: '/legal', name: 'legal', screen: () => import('./pages/LegalPage.vue') },
]

export const NOT_FOUND_ROUTE = 'not-found'

/** Whether this interface has a screen at a path (static paths only, as the sidebar uses). */
export function hasScreen(path: string): boolean {
  return ROUTE_TABLE.some((route) => route.path === path && route.screen !== undefined)
}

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
