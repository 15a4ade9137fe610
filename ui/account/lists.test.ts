import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { KEYS } from '../shell/keys'
import type { CustomList } from './listRules'
import { useLists } from './lists'

const T0 = new Date(2026, 11, 7, 10).getTime()

let pinias: Pinia[] = []

/** Opens the page: a fresh set of stores over whatever the key-value store holds. */
function openPage() {
  const pinia = createPinia()
  pinias.push(pinia)
  setActivePinia(pinia)
  return useLists()
}

/** The stored lists once the changes of the current task are written. */
async function stored(): Promise<CustomList[]> {
  await Promise.resolve()
  return JSON.parse(localStorage.getItem(KEYS.lists) ?? 'null') as CustomList[]
}

function notify(key: string): void {
  window.dispatchEvent(new StorageEvent('storage', { key, storageArea: localStorage }))
}

beforeEach(() => {
  localStorage.clear()
  vi.useFakeTimers({ now: T0 })
})

afterEach(() => {
  for (const pinia of pinias) disposePinia(pinia)
  pinias = []
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('creating, renaming and removing lists', () => {
  it('creates a list with a new id, the cleaned name and no entries', async () => {
    const store = openPage()
    const list = store.create('  Au   zoo ', 'fr', 'de')
    expect(list).toEqual({ id: expect.stringMatching(/^[0-9a-z]{10}$/), name: 'Au zoo', langA: 'fr', langB: 'de', words: [], sentences: [], updatedAt: T0 })
    expect(store.create('   ', 'en', 'it')?.name).toBe('Ma liste')
    expect(store.byId(list!.id)).toBe(list)
    expect((await stored())).toEqual(store.lists)
  })

  it('refuses equal languages and a 51st list', async () => {
    const store = openPage()
    expect(store.create('Doublon', 'de', 'de')).toBeUndefined()
    for (let i = 0; i < 50; i++) expect(store.create(`L${i}`, 'fr', 'en')).toBeDefined()
    expect(store.canCreate).toBe(false)
    expect(store.create('Une de trop', 'fr', 'en')).toBeUndefined()
    expect((await stored())).toHaveLength(50)
    expect(new Set(store.lists.map((list) => list.id)).size).toBe(50)
    store.remove(store.lists[3].id)
    expect(store.canCreate).toBe(true)
    expect((await stored())).toHaveLength(49)
  })

  it('renames to the cleaned name, keeps the old one for an empty name, and dates the change', async () => {
    const store = openPage()
    const list = store.create('Avant', 'fr', 'en')!
    vi.setSystemTime(T0 + 5000)
    store.rename(list, ` ${'Très long nom '.repeat(4)}`)
    expect(store.byId(list.id)).toMatchObject({ name: 'Très long nom Très long nom Très long no', updatedAt: T0 + 5000 })
    expect(list.name).toBe('Avant') // the object handed out earlier is never changed
    store.rename(list, ' \t ')
    expect((await stored())[0].name).toBe('Très long nom Très long nom Très long no')
  })
})

describe('entries', () => {
  it('cleans both sides and refuses incomplete entries', async () => {
    const store = openPage()
    const list = store.create('Mots', 'fr', 'de')!
    expect(store.addEntry(list, 'words', '  le  chat ', 'die   Katze')).toBe(true)
    expect(store.addEntry(list, 'words', 'le chien', '   ')).toBe(false)
    expect(store.addEntry(list, 'sentences', 's'.repeat(250), 'Es regnet.')).toBe(true)
    expect((await stored())[0].words).toEqual([{ id: expect.stringMatching(/^[0-9a-z]{10}$/), a: 'le chat', b: 'die Katze' }])
    expect((await stored())[0].sentences[0].a).toBe('s'.repeat(200))
  })

  it('stops adding at the limit of the kind, counting incomplete entries as taken', async () => {
    const store = openPage()
    const list = store.create('Beaucoup', 'en', 'nl')!
    // An incomplete row left in the editor takes a place.
    store.addEntry(list, 'words', 'half', 'halb')
    store.editEntry(list, 'words', store.byId(list.id)!.words[0].id, 'b', '')
    const pairs = Array.from({ length: 520 }, (_, i) => ({ a: i === 1 ? '' : `word ${i}`, b: `woord ${i}` }))
    expect(store.addMany(list, 'words', pairs)).toBe(499)
    expect(store.room(list, 'words')).toBe(0)
    const words = store.byId(list.id)!.words
    expect(words[0]).toMatchObject({ a: 'half', b: '' })
    expect(words.at(-1)?.a).toBe('word 499')
    expect(store.addEntry(list, 'words', 'one more', 'nog een')).toBe(false)
    expect(store.room(list, 'sentences')).toBe(300)
    expect(new Set(words.map((entry) => entry.id)).size).toBe(500)
    expect((await stored())[0].words).toHaveLength(500)
  })

  it('removes one entry or clears a kind, and dates each change', async () => {
    const store = openPage()
    const list = store.create('Mots', 'fr', 'it')!
    store.addMany(list, 'words', [{ a: 'un', b: 'uno' }, { a: 'deux', b: 'due' }])
    store.addEntry(list, 'sentences', 'Bonjour !', 'Buongiorno!')
    vi.setSystemTime(T0 + 1000)
    store.removeEntry(list, 'words', store.byId(list.id)!.words[0].id)
    expect((await stored())[0].words.map((entry) => entry.a)).toEqual(['deux'])
    expect((await stored())[0].updatedAt).toBe(T0 + 1000)
    vi.setSystemTime(T0 + 2000)
    store.clear(list, 'sentences')
    expect((await stored())[0]).toMatchObject({ sentences: [], updatedAt: T0 + 2000 })
    vi.setSystemTime(T0 + 3000)
    store.touch(list)
    expect((await stored())[0].updatedAt).toBe(T0 + 3000)
  })

  it('gives the games the complete entries and the fitting themes', async () => {
    const store = openPage()
    const list = store.create('Zoo', 'fr', 'de')!
    store.addEntry(list, 'words', 'le chat', 'die Katze')
    expect(store.itemsOf(list.id, 'words')).toEqual([
      { id: `${list.id}.${store.byId(list.id)!.words[0].id}`, theme: `mes:${list.id}`, en: '', fr: 'le chat', it: '', es: '', de: 'die Katze', ru: '', nl: '' },
    ])
    expect(store.itemsOf('gone', 'words')).toEqual([])
    expect(store.themesFor('de', 'fr')).toEqual([{ id: `mes:${list.id}`, name: 'Zoo', icon: '📝', category: 'Mes listes', words: 1, sentences: 0, custom: true }])
  })
})

describe('loading and other writers', () => {
  const sound: CustomList = { id: 'abc', name: 'Zoo', langA: 'fr', langB: 'de', words: [{ id: 'w1', a: 'le chat', b: 'die Katze' }], sentences: [], updatedAt: 5 }

  it('sanitises a corrupt stored value and writes the result back', async () => {
    const corrupt = ['junk', { ...sound, langB: 'fr', langA: 'fr' }, { ...sound, name: '', words: [{ id: 'w1', a: 'x', b: 'y' }, { id: 'w1', a: 'z', b: 'w' }] }]
    localStorage.setItem(KEYS.lists, JSON.stringify(corrupt))
    const store = openPage()
    expect(store.lists).toHaveLength(1)
    expect(store.lists[0].name).toBe('Ma liste')
    expect(store.lists[0].words[1].id).not.toBe('w1')
    expect((await stored())).toEqual(store.lists)
  })

  it.each(['{"not":"an array"}', '"text"'])('reads the non-array %s as no list, replaced at the first change', async (text) => {
    vi.spyOn(console, 'error').mockImplementation(() => {})
    localStorage.setItem(KEYS.lists, text)
    const store = openPage()
    expect(store.lists).toEqual([])
    expect(localStorage.getItem(KEYS.lists)).toBe(text)
    store.create('Neuve', 'fr', 'en')
    expect((await stored()).map((list) => list.name)).toEqual(['Neuve'])
  })

  it('does not rewrite a sound stored value', async () => {
    // Spacing that a rewrite would lose shows whether the text was written again.
    const text = JSON.stringify([sound], null, 2)
    localStorage.setItem(KEYS.lists, text)
    const setItem = vi.spyOn(Storage.prototype, 'setItem')
    const store = openPage()
    expect(store.lists).toEqual([sound])
    expect(localStorage.getItem(KEYS.lists)).toBe(text)
    expect(setItem).not.toHaveBeenCalledWith(KEYS.lists, expect.anything())
  })

  it('survives a reload of the page with its data intact', async () => {
    const before = openPage()
    const list = before.create('Voyage', 'en', 'es')!
    before.addMany(list, 'words', [{ a: 'the train', b: 'el tren' }, { a: 'the ticket', b: 'el billete' }])
    before.addEntry(list, 'sentences', 'Where is the station?', '¿Dónde está la estación?')
    const saved = JSON.parse(JSON.stringify(before.lists)) as CustomList[]
    await Promise.resolve() // the page goes away in a later task than the learner's action

    const after = openPage()
    expect(after).not.toBe(before)
    expect(after.lists).toEqual(saved)
    expect(after.byId(list.id)?.words.map((entry) => entry.b)).toEqual(['el tren', 'el billete'])
  })

  it('shows lists written by another writer, sanitised, once the store announces them', async () => {
    const store = openPage()
    store.create('Locale', 'fr', 'en')
    const fromServer = [sound, { ...sound, id: 'bad', langA: 'de', langB: 'de' }]
    localStorage.setItem(KEYS.lists, JSON.stringify(fromServer))
    notify(KEYS.lists)
    expect(store.lists).toEqual([sound])
    expect((await stored())).toEqual([sound])
    expect(store.themesFor('fr', 'de').map((theme) => theme.id)).toEqual(['mes:abc'])

    // A list object held from before the change still reaches the list of that id.
    const held = store.byId('abc')!
    localStorage.setItem(KEYS.lists, JSON.stringify([sound]))
    notify(KEYS.lists)
    expect(store.addEntry(held, 'words', 'le chien', 'der Hund')).toBe(true)
    expect((await stored())[0].words.map((entry) => entry.a)).toEqual(['le chat', 'le chien'])
  })
})
