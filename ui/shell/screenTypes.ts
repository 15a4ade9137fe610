// What a screen tells the shell about itself. Each subsystem lists its screens in its own
// `screens.ts`; the router, the sidebar, the home screen's game cards and the release gating
// are all built from those lists, so a screen is added by writing its descriptor once.

import type { Component } from 'vue'

export type LazyScreen = () => Promise<Component | { default: Component }>

/** What the running release must offer for a screen to open. */
export type ScreenGate =
  | { kind: 'open' }
  | { kind: 'game'; game: string }
  | { kind: 'feature'; feature: string }
  | { kind: 'account' }

export interface SidebarPlacement {
  /** "learn" is the first group, "personal" the one after the divider. */
  group: 'learn' | 'personal'
  /** Position within the group; entries are sorted by it. */
  order: number
  /** Text key of the entry. */
  label: string
}

export interface GameCardPlacement {
  /** Game identifier: the card's texts are "game.<id>.skill", ".name" and ".desc". */
  game: string
  /** Position among the cards of the home screen. */
  order: number
  /** Tailwind gradient stops: start colour at 25 %, end colour at 10 %. */
  gradient: string
}

export interface ScreenDescriptor {
  /** Route name. */
  name: string
  /** Route path; a segment beginning with ":" stands for any one segment. */
  path: string
  screen: LazyScreen
  gate: ScreenGate
  icon?: string
  sidebar?: SidebarPlacement
  card?: GameCardPlacement
}

/** A game reached at "/jeux/<id>" and gated by the release's games list. */
export function gameScreen(id: string, screen: LazyScreen, extra: Pick<ScreenDescriptor, 'icon' | 'sidebar' | 'card'>): ScreenDescriptor {
  return { name: `jeux-${id}`, path: `/jeux/${id}`, screen, gate: { kind: 'game', game: id }, ...extra }
}
