// The games catalogue: the games the home screen shows as cards, in their fixed order, taken
// from the screen registry. Each card links to the game's path; its skill, name and description
// are the localised "game.<id>.skill", "game.<id>.name" and "game.<id>.desc" texts.

import { isGameReleased } from '../shell/release'
import { cardScreens } from '../shell/screenRegistry'

export interface GameCard {
  id: string
  path: string
  icon: string
  /** Tailwind gradient stops: start colour at 25 %, end colour at 10 %. */
  gradient: string
}

export const GAMES: readonly GameCard[] = cardScreens().map((screen) => ({
  id: screen.card?.game ?? '',
  path: screen.path,
  icon: screen.icon ?? '',
  gradient: screen.card?.gradient ?? '',
}))

/** The games the running release offers, in catalogue order. */
export function releasedGames(isReleased: (game: string) => boolean = isGameReleased): GameCard[] {
  return GAMES.filter((game) => isReleased(game.id))
}

/** Localisation keys of a game's texts. */
export function gameTextKeys(id: string): { name: string; skill: string; desc: string } {
  return { name: `game.${id}.name`, skill: `game.${id}.skill`, desc: `game.${id}.desc` }
}
