import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h } from 'vue'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import type { LangCode } from '../shell/languages'
import { setNavigationRouter } from '../shell/navigation'
import { useSettings } from '../shell/settings'
import { useFreshStores } from '../testing/freshStores'
import { useLists } from './lists'
import ListsPage from './ListsPage.vue'

const pinia = useFreshStores()
let wrapper: VueWrapper | undefined
let router: Router

const Elsewhere = defineComponent({ render: () => h('p', 'elsewhere') })

beforeEach(() => {
  vi.useFakeTimers({ now: new Date(2026, 11, 9, 15) })
})
afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.useRealTimers()
})

async function open(native: LangCode = 'fr', target: LangCode = 'de') {
  useSettings().native = native
  useSettings().target = target
  router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/listes', component: ListsPage },
      { path: '/:any(.*)*', component: Elsewhere },
    ],
  })
  setNavigationRouter(router)
  await router.push('/listes')
  wrapper = mount(ListsPage, { global: { plugins: [pinia(), router] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

async function chooseLanguage(w: VueWrapper, picker: string, name: string) {
  await w.get(`[data-test="${picker}"] button`).trigger('click')
  await flushPromises()
  const option = w.findAll(`[data-test="${picker}"] [role="option"]`).find((candidate) => candidate.text().includes(name))!
  await option.trigger('click')
  await flushPromises()
}

const pickerText = (w: VueWrapper, picker: string) => w.get(`[data-test="${picker}"] button`).text()

describe('the list overview', () => {
  it('invites to create a first list, and creates one with the two languages chosen, kept apart', async () => {
    const w = await open('fr', 'de')
    expect(w.get('[data-test="empty"]').text()).toBe('Vous n’avez encore aucune liste. Créez-en une pour commencer.')
    expect(document.title).toBe('Mes listes')

    await w.get('[data-test="new"]').trigger('click')
    await flushPromises()
    expect(w.find('[data-test="new"]').exists()).toBe(false)
    expect(w.find('[data-test="empty"]').exists()).toBe(false)
    expect(document.activeElement).toBe(w.get('[data-test="name"]').element)
    expect(pickerText(w, 'lang-a')).toContain('Français')
    expect(pickerText(w, 'lang-b')).toContain('Allemand')

    // Choosing in one picker the other's language moves the other to the first different one.
    await chooseLanguage(w, 'lang-b', 'Français')
    expect(pickerText(w, 'lang-b')).toContain('Français')
    expect(pickerText(w, 'lang-a')).toContain('Anglais')
    await chooseLanguage(w, 'lang-a', 'Français')
    expect(pickerText(w, 'lang-b')).toContain('Anglais')
    await chooseLanguage(w, 'lang-b', 'Italien')

    await w.get('[data-test="name"]').setValue('  Voyage   en Italie ')
    await w.get('[data-test="create-form"]').trigger('submit')
    await flushPromises()
    const [list] = useLists().lists
    expect(list).toMatchObject({ name: 'Voyage en Italie', langA: 'fr', langB: 'it', words: [], sentences: [] })
    expect(router.currentRoute.value.path).toBe(`/listes/${list!.id}`)
    expect(JSON.parse(localStorage.getItem('talvino.lists')!)).toHaveLength(1)
    // The settings are not changed by creating a list.
    expect([useSettings().native, useSettings().target]).toEqual(['fr', 'de'])
  })

  it('cancels the form, clearing the name, and offers no creation past 50 lists', async () => {
    const w = await open()
    await w.get('[data-test="new"]').trigger('click')
    await w.get('[data-test="name"]').setValue('Brouillon')
    await w.get('[data-test="cancel"]').trigger('click')
    await flushPromises()
    expect(useLists().lists).toHaveLength(0)
    await w.get('[data-test="new"]').trigger('click')
    expect((w.get('[data-test="name"]').element as HTMLInputElement).value).toBe('')
    await w.get('[data-test="cancel"]').trigger('click')

    for (let i = 0; i < 50; i++) useLists().create(`L${i}`, 'fr', 'en')
    await flushPromises()
    expect(w.get('[data-test="new"]').attributes('disabled')).toBeDefined()
    expect(w.findAll('[data-list]')).toHaveLength(50)
  })

  it('shows each list with its complete counts, and plays only a list with a complete entry', async () => {
    const store = useLists()
    const words = store.create('Animaux', 'fr', 'de')!
    store.addMany(words, 'words', [{ a: 'chien', b: 'Hund' }, { a: 'chat', b: 'Katze' }])
    store.addEntry(words, 'sentences', 'Le chien dort.', 'Der Hund schläft.')
    store.editEntry(words, 'words', store.byId(words.id)!.words[1]!.id, 'b', '  ') // incomplete: not counted
    store.create('Vide', 'en', 'ru')
    const w = await open()

    const [animals, empty] = w.findAll('[data-list]')
    // Flags carry their code as their accessible name.
    const summary = (row: typeof animals) => row!.get('[data-test="summary"]').text().replace(/\s+/g, '')
    expect(summary(animals)).toBe('frFrançais⇄deAllemand·1mot·1phrase')
    expect(animals!.get('[data-test="name-link"]').attributes('href')).toBe(`/listes/${words.id}`)
    expect(animals!.get('[data-test="play"]').attributes('disabled')).toBeUndefined()
    expect(summary(empty)).toBe('enAnglais⇄ruRusse·0mot·0phrase')
    expect(empty!.get('[data-test="play"]').attributes('disabled')).toBeDefined()
    expect(empty!.get('[data-test="play"]').element.parentElement!.getAttribute('title')).toBe(
      'Ajoutez d’abord un mot ou une phrase avec ses deux côtés remplis',
    )
  })

  it.each([
    ['words: the flashcards, languages swapped', 'de', 'fr', [['chien', 'Hund']], [], 'cartes'],
    ['words: the flashcards, the known language already the target', 'en', 'fr', [['chien', 'Hund']], [], 'cartes'],
    ['words: the flashcards, other languages', 'it', 'es', [['chien', 'Hund']], [], 'cartes'],
    ['sentences only: the translation', 'fr', 'de', [], [['Il pleut.', 'Es regnet.']], 'traduction'],
  ] as const)('plays %s', async (_, native, target, words, sentences, game) => {
    const store = useLists()
    const list = store.create('Jeu', 'fr', 'de')!
    store.addMany(list, 'words', words.map(([a, b]) => ({ a, b })))
    store.addMany(list, 'sentences', sentences.map(([a, b]) => ({ a, b })))
    const w = await open(native, target)
    const writes = vi.spyOn(localStorage, 'setItem')

    await w.get('[data-test="play"]').trigger('click')
    await flushPromises()
    expect(router.currentRoute.value.path).toBe(`/jeux/${game}`)
    expect([useSettings().native, useSettings().target]).toEqual(['fr', 'de'])
    expect(localStorage.getItem(`talvino.theme.${game}`)).toBe(`mes:${list.id}`)
    // Each language key is written once: the exclusion rule never moved one on the way.
    const written = writes.mock.calls.map(([key]) => key)
    expect(written.filter((key) => key === 'talvino.native').length).toBeLessThanOrEqual(1)
    expect(written.filter((key) => key === 'talvino.target').length).toBeLessThanOrEqual(1)
    expect(written).not.toContain(`talvino.theme.${game === 'cartes' ? 'traduction' : 'cartes'}`)
    writes.mockRestore()
  })

  it('deletes a list at the second click within four seconds only', async () => {
    const store = useLists()
    store.create('Première', 'fr', 'en')
    store.create('Seconde', 'fr', 'en')
    const w = await open()
    const deleteOf = (name: string) => w.findAll('[data-list]').find((row) => row.text().includes(name))!.get('[data-test="delete"]')

    await deleteOf('Première').trigger('click')
    expect(deleteOf('Première').text()).toBe('Confirmer')
    expect(deleteOf('Seconde').text()).toBe('Supprimer')
    vi.advanceTimersByTime(4000)
    await flushPromises()
    expect(deleteOf('Première').text()).toBe('Supprimer')
    await deleteOf('Première').trigger('click')
    vi.advanceTimersByTime(3999)
    await deleteOf('Première').trigger('click')
    await flushPromises()
    expect(store.lists.map((list) => list.name)).toEqual(['Seconde'])
    expect(JSON.parse(localStorage.getItem('talvino.lists')!)).toHaveLength(1)
  })

  it('leaves the games\' theme keys absent when only looking', async () => {
    await open()
    await flushPromises()
    expect(localStorage.getItem('talvino.theme.cartes')).toBeNull()
    expect(localStorage.getItem('talvino.theme.traduction')).toBeNull()
  })
})
