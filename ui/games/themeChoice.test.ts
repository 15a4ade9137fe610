import { beforeEach, describe, expect, it } from 'vitest'
import { useLists } from '../account/lists'
import { useSettings } from '../shell/settings'
import { useThemeChoice } from './themeChoice'
import { useFreshStores } from '../testing/freshStores'

useFreshStores()

beforeEach(() => {
  useSettings().native = 'fr'
  useSettings().target = 'en'
})

function addList(): string {
  const lists = useLists()
  const list = lists.create('Cuisine', 'fr', 'en')!
  lists.addEntry(list, 'words', 'poêle', 'frying pan')
  return `mes:${list.id}`
}

describe('stored choice', () => {
  it('reads "bases" until a theme is chosen, then remembers it per game', () => {
    const cards = useThemeChoice('cartes')
    expect(cards.theme).toBe('bases')
    cards.theme = 'couleurs'
    expect(localStorage.getItem('talvino.theme.cartes')).toBe('couleurs')
    expect(useThemeChoice('cartes').theme).toBe('couleurs')
    expect(useThemeChoice('liens').theme).toBe('bases')
  })

  it.each([
    ['an unknown theme', () => 'inconnu', {}],
    ['a deleted list', () => 'mes:gone', {}],
    ['a list without sentences in a sentence game', addList, { sentences: true }],
  ])('reads %s as "bases" and leaves the stored value alone', (_, storedId, options) => {
    const value = storedId()
    localStorage.setItem('talvino.theme.traduction', value)
    const choice = useThemeChoice('traduction', options)
    expect(choice.theme).toBe('bases')
    expect(localStorage.getItem('talvino.theme.traduction')).toBe(value)
  })

  it('follows the list again when a stored theme becomes playable', () => {
    const listId = addList()
    const choice = useThemeChoice('cartes')
    choice.theme = listId
    expect(choice.theme).toBe(listId)
    useSettings().target = 'de'
    expect(choice.theme).toBe('bases')
    useSettings().target = 'en'
    expect(choice.theme).toBe(listId)
  })
})

describe('offered themes', () => {
  it('offers word themes, or sentence themes, with the fitting lists', () => {
    const listId = addList()
    expect(useThemeChoice('cartes').list.map((option) => option.id)).toContain(listId)
    const sentences = useThemeChoice('traduction', { sentences: true }).list
    expect(sentences.every((option) => option.sentences > 0)).toBe(true)
    expect(sentences.map((option) => option.id)).not.toContain(listId)
  })

  it('never offers a list to a game that needs a voice', () => {
    const listId = addList()
    const listening = useThemeChoice('ecoute', { voice: true })
    expect(listening.list.map((option) => option.id)).not.toContain(listId)
    listening.theme = listId
    expect(listening.theme).toBe('bases')
  })

  it('can speak a catalogue theme, not a list', () => {
    const listId = addList()
    const choice = useThemeChoice('cartes')
    expect(choice.canSpeak).toBe(true)
    choice.theme = listId
    expect(choice.canSpeak).toBe(false)
  })
})
