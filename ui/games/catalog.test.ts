import { describe, expect, it } from 'vitest'
import { CATALOGUE } from '../shell/i18n/catalogue'
import { LANG_CODES } from '../shell/languages'
import { GAMES, gameTextKeys, releasedGames } from './catalog'

describe('games catalogue', () => {
  it('lists the seven games in their order, each at its own path', () => {
    expect(GAMES.map((game) => game.id)).toEqual(['cartes', 'liens', 'traduction', 'ecoute', 'dictee', 'orthographe', 'memoire'])
    expect(GAMES.every((game) => game.path === `/jeux/${game.id}`)).toBe(true)
  })

  it('keeps only the games the release offers', () => {
    const firstRelease = new Set(['cartes', 'liens', 'traduction', 'ecoute'])
    expect(releasedGames((id) => firstRelease.has(id)).map((game) => game.id)).toEqual([...firstRelease])
    expect(releasedGames()).toHaveLength(7)
  })

  it.each(LANG_CODES)('has a name, a skill and a description of every game in %s', (lang) => {
    const missing = GAMES.flatMap((game) => Object.values(gameTextKeys(game.id))).filter((key) => !CATALOGUE[lang][key])
    expect(missing).toEqual([])
  })
})
