import { describe, expect, it } from 'vitest'
import { CATALOGUE } from '../shell/i18n/catalogue'
import { LANG_CODES } from '../shell/languages'
import { GAMES, gameTextKeys, releasedGames } from './catalog'

describe('games catalogue', () => {
  it('lists each game at its own path', () => {
    expect(GAMES.length).toBeGreaterThan(0)
    expect(GAMES.every((game) => game.path === `/jeux/${game.id}`)).toBe(true)
  })

  it('keeps only the games the release offers', () => {
    expect(releasedGames(() => false)).toEqual([])
    expect(releasedGames((id) => id !== 'cartes').map((game) => game.id)).not.toContain('cartes')
    expect(releasedGames()).toEqual(GAMES)
  })

  it.each(LANG_CODES)('has a name, a skill and a description of every game in %s', (lang) => {
    const missing = GAMES.flatMap((game) => Object.values(gameTextKeys(game.id))).filter((key) => !CATALOGUE[lang][key])
    expect(missing).toEqual([])
  })
})
