// The games catalogue: the seven games the home screen shows as cards, in their fixed order.
// Each card links to the game's path; its skill, name and description are the localised
// "game.<id>.skill", "game.<id>.name" and "game.<id>.desc" texts.

import { isGameReleased } from '../shell/release'

export interface GameCard {
  id: string
  path: string
  icon: string
  /** Tailwind gradient stops: start colour at 25 %, end colour at 10 %. */
  gradient: string
}

export const GAMES: readonly GameCard[] = [
  { id: 'cartes', path: '/jeux/cartes', icon: '🃏', gradient: 'from-electric-500/25 to-violet-500/10' },
  { id: 'liens', path: '/jeux/liens', icon: '🔗', gradient: 'from-emerald-500/25 to-electric-500/10' },
  { id: 'traduction', path: '/jeux/traduction', icon: '💬', gradient: 'from-violet-500/25 to-rose-500/10' },
  { id: 'ecoute', path: '/jeux/ecoute', icon: '🎧', gradient: 'from-amber-500/25 to-rose-500/10' },
  { id: 'dictee', path: '/jeux/dictee', icon: '✍️', gradient: 'from-sky-500/25 to-violet-500/10' },
  { id: 'orthographe', path: '/jeux/orthographe', icon: '✏️', gradient: 'from-emerald-500/25 to-sky-500/10' },
  { id: 'memoire', path: '/jeux/memoire', icon: '🧠', gradient: 'from-rose-500/25 to-amber-500/10' },
]

/** The games the running release offers, in catalogue order. */
export function releasedGames(isReleased: (game: string) => boolean = isGameReleased): GameCard[] {
  return GAMES.filter((game) => isReleased(game.id))
}

/** Localisation keys of a game's texts. */
export function gameTextKeys(id: string): { name: string; skill: string; desc: string } {
  return { name: `game.${id}.name`, skill: `game.${id}.skill`, desc: `game.${id}.desc` }
}
