import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import { useLists } from '../../account/lists'
import { useProgress } from '../../progress/progress'
import { useSettings } from '../../shell/settings'
import { usePairCatalog } from '../pairCatalog'
import { seededRandom } from '../testing/seeded'
import CardsPage from './CardsPage.vue'
import { TRANSITION_MS } from './flashcards'

const voice = vi.hoisted(() => ({ speak: vi.fn(async (_text: string, _lang: string) => {}), stop: vi.fn() }))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

const NOW = new Date(2026, 11, 7, 10).getTime()
let pinia: Pinia
let router: Router
let wrapper: VueWrapper | undefined

/** A learner who has never played, French speaking, learning English. */
function freshPage(seed = 5) {
  localStorage.clear()
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(seed))
  pinia = createPinia()
  setActivePinia(pinia)
  useSettings().native = 'fr'
  useSettings().target = 'en'
}

beforeEach(() => {
  vi.useFakeTimers({ now: NOW })
  freshPage()
  voice.speak.mockClear()
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  disposePinia(pinia)
  vi.useRealTimers()
  vi.restoreAllMocks()
})

async function openCards(address = '/jeux/cartes') {
  router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/', component: { template: '<p/>' } },
      { path: '/jeux/cartes', component: CardsPage },
    ],
  })
  await router.push(address)
  wrapper = mount(CardsPage, { global: { plugins: [pinia, router] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

async function press(key: string) {
  window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }))
  await nextTick()
}

/** A key pressed where the focus is, as the browser sends it. */
async function pressOnFocus(key: string) {
  const target = document.activeElement ?? document.body
  target.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true }))
  await nextTick()
}

/** A mouse click: the control takes the focus, then the click arrives. */
async function mouseClick(element: Element) {
  ;(element as HTMLElement).focus()
  element.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, detail: 1 }))
  await nextTick()
}

async function settle() {
  vi.advanceTimersByTime(TRANSITION_MS)
  await nextTick()
}

/** "3 / 12" → [3, 12] */
function counter(w: VueWrapper): [number, number] {
  const [position, length] = w.get('[data-test="counter"]').text().split(' / ').map(Number)
  return [position!, length!]
}

function frontText(w: VueWrapper): string {
  return w.get('[data-face="front"] [data-test="card-text"]').text()
}

/** Flips and answers the current card, then waits for the next one. */
async function answer(w: VueWrapper, knew: boolean) {
  await press(' ')
  await press(knew ? 'ArrowRight' : 'ArrowLeft')
  await settle()
}

describe('a deck played with the keyboard', () => {
  it('brings a missed card back once: 13 cards, 13 answers', async () => {
    const w = await openCards()
    expect(counter(w)).toEqual([1, 12])
    const first = frontText(w)
    await answer(w, false)
    expect(counter(w)).toEqual([2, 13])

    let seenAgain = 0
    while (!w.find('[data-test="result"]').exists()) {
      const again = frontText(w) === first
      if (again) seenAgain++
      // The copy is missed again: it must not come a third time.
      await answer(w, !again)
      if (!w.find('[data-test="result"]').exists()) expect(counter(w)[1]).toBe(13)
    }
    expect(seenAgain).toBe(1)
    const progress = useProgress()
    expect(progress.state.sessions[0]).toMatchObject({ game: 'cartes', lang: 'en', score: 11, total: 13, xp: 120 })
    expect(w.get('[data-test="result"]').text()).toContain('11 / 13')
  })

  it('inserts the missed first card between positions 4 and 13', async () => {
    const positions = new Set<number>()
    for (let seed = 1; seed <= 12; seed++) {
      freshPage(seed)
      const w = await openCards()
      const first = frontText(w)
      await answer(w, false)
      while (frontText(w) !== first) await answer(w, true)
      positions.add(counter(w)[0])
      w.unmount()
      wrapper = undefined
      disposePinia(pinia)
    }
    expect(Math.min(...positions)).toBeGreaterThanOrEqual(4)
    expect(Math.max(...positions)).toBeLessThanOrEqual(13)
    expect(positions.size).toBeGreaterThan(3)
  }, 20_000)

  it('goes back with Backspace; answering that card again counts nothing', async () => {
    const w = await openCards()
    await answer(w, true)
    expect(counter(w)).toEqual([2, 12])
    await press('Backspace')
    await settle()
    expect(counter(w)).toEqual([1, 12])
    await answer(w, false)
    expect(counter(w)).toEqual([2, 12])
    const progress = useProgress()
    expect(progress.state.xp).toBe(10)
    expect(Object.values(progress.state.words).map((record) => record.seen)).toEqual([1])
  })

  it('flips with Space or Enter only, and answers only a flipped card', async () => {
    const w = await openCards()
    await press('ArrowRight')
    await settle()
    expect(counter(w)).toEqual([1, 12])
    await press('Enter')
    expect(w.find('[data-test="knew"]').exists()).toBe(true)
    await press('Enter')
    expect(w.find('[data-test="space-hint"]').exists()).toBe(true)
    await press(' ')
    await press('ArrowRight')
    // A second verdict during the change of card is ignored.
    await press('ArrowRight')
    await settle()
    expect(counter(w)).toEqual([2, 12])
    expect(useProgress().state.xp).toBe(10)
  })
})

describe('speech', () => {
  it('speaks the front of each new card in the language learnt', async () => {
    const w = await openCards()
    expect(voice.speak).toHaveBeenCalledTimes(1)
    expect(voice.speak).toHaveBeenLastCalledWith(frontText(w), 'en')
    await answer(w, true)
    expect(voice.speak).toHaveBeenCalledTimes(2)
    expect(voice.speak).toHaveBeenLastCalledWith(frontText(w), 'en')
  })

  it('speaks only on the flip when the cards are reversed', async () => {
    localStorage.setItem('talvino.cards.reverse', 'true')
    const w = await openCards()
    expect(w.get('[data-face="front"]').text()).toContain('Français')
    expect(voice.speak).not.toHaveBeenCalled()
    await press(' ')
    expect(voice.speak).toHaveBeenCalledTimes(1)
    expect(voice.speak).toHaveBeenCalledWith(w.get('[data-face="back"] [data-test="card-text"]').text(), 'en')
    await press('ArrowRight')
    await settle()
    expect(voice.speak).toHaveBeenCalledTimes(1)
  })

  it('stays silent when automatic speech is off, but the listen button still speaks', async () => {
    useSettings().autoSpeak = false
    const w = await openCards()
    expect(voice.speak).not.toHaveBeenCalled()
    await w.get('[data-face="front"] [data-test="listen"]').trigger('click')
    expect(voice.speak).toHaveBeenCalledWith(frontText(w), 'en')
    expect(w.find('[data-test="knew"]').exists()).toBe(false)
  })

  it('gives a list no listen button, no speech, and the click hint', async () => {
    const lists = useLists()
    const list = lists.create('Cuisine', 'fr', 'en')!
    lists.addMany(list, 'words', [{ a: 'poêle', b: 'frying pan' }, { a: 'four', b: 'oven' }])
    localStorage.setItem('talvino.theme.cartes', `mes:${list.id}`)
    const w = await openCards()
    expect(w.get('[data-face="front"]').text()).toContain('Cliquez pour retourner')
    await press(' ')
    expect(w.find('[data-test="listen"]').exists()).toBe(false)
    expect(voice.speak).not.toHaveBeenCalled()
  })
})

describe('decks and banners', () => {
  it('plays the missed words of the theme first, then the whole theme on request', async () => {
    const catalog = usePairCatalog()
    const progress = useProgress()
    for (const word of catalog.wordsIn('bases').slice(0, 3)) progress.recordAnswer('en', word.id, false)
    const w = await openCards()
    expect(w.get('[data-test="banner"]').text()).toContain('🔁 3 cartes à revoir dans ce thème')
    expect(counter(w)).toEqual([1, 3])
    await w.get('[data-test="whole-theme"]').trigger('click')
    expect(counter(w)).toEqual([1, 12])
    expect(w.find('[data-test="banner"]').exists()).toBe(false)
  })

  it('shows an empty review of the day that does not finish, and leads back to a theme', async () => {
    const w = await openCards('/jeux/cartes?revision=jour')
    const banner = w.get('[data-test="banner"]')
    expect(banner.get('p').text()).toBe('🔁 Révision du jour\u202f: 0 mot dû, tous thèmes confondus.')
    expect(banner.get('[data-test="back-to-theme"]').text()).toBe('Revenir à un thème')
    expect(w.find('[data-test="card"]').exists()).toBe(false)
    await press(' ')
    await press('ArrowRight')
    expect(w.find('[data-test="result"]').exists()).toBe(false)
    await w.get('[data-test="back-to-theme"]').trigger('click')
    await flushPromises()
    expect(counter(w)).toEqual([1, 12])
    expect(router.currentRoute.value.query).toEqual({})
  })

  it('reviews due words of every theme', async () => {
    const catalog = usePairCatalog()
    const progress = useProgress()
    progress.recordAnswer('en', catalog.wordsIn('couleurs')[0]!.id, false)
    progress.recordAnswer('en', catalog.wordsIn('famille')[0]!.id, false)
    const w = await openCards('/jeux/cartes?revision=jour')
    expect(w.get('[data-test="banner"]').text()).toContain('2 mots dus')
    expect(counter(w)).toEqual([1, 2])
  })

  it('never speaks a word of a list in the review of the day', async () => {
    const lists = useLists()
    const list = lists.create('Cuisine', 'fr', 'en')!
    lists.addEntry(list, 'words', 'poêle', 'frying pan')
    const catalog = usePairCatalog()
    const progress = useProgress()
    progress.recordAnswer('en', catalog.wordsIn(`mes:${list.id}`)[0]!.id, false)
    progress.recordAnswer('en', catalog.wordsIn('couleurs')[0]!.id, false)
    const w = await openCards('/jeux/cartes?revision=jour')
    const fronts: string[] = []
    for (let card = 0; card < 2; card++) {
      const fromList = frontText(w) === 'frying pan'
      expect(w.find('[data-face="front"] [data-test="listen"]').exists()).toBe(!fromList)
      fronts.push(frontText(w))
      await answer(w, true)
    }
    expect(fronts.sort()).toEqual(['frying pan', catalog.wordsIn('couleurs')[0]!.en].sort())
    expect(voice.speak.mock.calls.map(([text]) => text)).not.toContain('frying pan')
    expect(voice.speak).toHaveBeenCalledTimes(1)
  })

  it('reverses the direction from the chip and starts a new deck', async () => {
    const w = await openCards()
    await answer(w, true)
    const chip = w.get('[data-test="reverse"]')
    expect(chip.text()).toBe('⇄ Anglais → Français')
    await chip.trigger('click')
    expect(w.get('[data-test="reverse"]').text()).toBe('⇄ Français → Anglais')
    expect(localStorage.getItem('talvino.cards.reverse')).toBe('true')
    expect(counter(w)).toEqual([1, 12])
  })

  it('leaves the review of the day for the theme chosen in the picker', async () => {
    const catalog = usePairCatalog()
    useProgress().recordAnswer('en', catalog.wordsIn('famille')[0]!.id, false)
    const w = await openCards('/jeux/cartes?revision=jour')
    expect(counter(w)).toEqual([1, 1])
    await w.get('[data-test="picker-toggle"]').trigger('click')
    await w.get('[data-theme="couleurs"]').trigger('click')
    await flushPromises()
    expect(w.find('[data-test="banner"]').exists()).toBe(false)
    expect(counter(w)).toEqual([1, 12])
    expect(localStorage.getItem('talvino.theme.cartes')).toBe('couleurs')
    const colours = new Set(catalog.wordsIn('couleurs').map((word) => word.en))
    expect(colours.has(frontText(w))).toBe(true)
  })

  it('starts a new deck in the new language when the language learnt changes', async () => {
    const w = await openCards()
    await answer(w, true)
    useSettings().target = 'de'
    await nextTick()
    expect(counter(w)).toEqual([1, 12])
    expect(w.get('[data-face="front"]').text()).toContain('Allemand')
    expect(voice.speak).toHaveBeenLastCalledWith(frontText(w), 'de')
  })

  it('goes back to the theme when the address drops "?revision=jour" while the screen stays', async () => {
    const catalog = usePairCatalog()
    useProgress().recordAnswer('en', catalog.wordsIn('famille')[0]!.id, false)
    const w = await openCards('/jeux/cartes?revision=jour')
    expect(counter(w)).toEqual([1, 1])
    await router.push('/jeux/cartes')
    await flushPromises()
    expect(w.find('[data-test="banner"]').exists()).toBe(false)
    expect(counter(w)).toEqual([1, 12])
    await router.push('/jeux/cartes?revision=jour')
    await flushPromises()
    expect(counter(w)).toEqual([1, 1])
  })
})

describe('keys after a mouse click', () => {
  it.each([
    ['the direction chip', '[data-test="reverse"]'],
    ['the speaker', '[data-face="front"] [data-test="listen"]'],
  ])('Space flips the card after a click on %s', async (_name, selector) => {
    const w = await openCards()
    await answer(w, true)
    await mouseClick(w.get(selector).element)
    const reverse = localStorage.getItem('talvino.cards.reverse')
    const deck = counter(w)
    const spoken = voice.speak.mock.calls.length
    await pressOnFocus(' ')
    expect(w.find('[data-test="knew"]').exists()).toBe(true)
    expect(counter(w)).toEqual(deck)
    expect(localStorage.getItem('talvino.cards.reverse')).toBe(reverse)
    expect(voice.speak.mock.calls.length).toBeLessThanOrEqual(spoken + 1)
  })

  it('leaves Space to a button reached with the keyboard', async () => {
    const w = await openCards()
    const chip = w.get('[data-test="reverse"]').element as HTMLElement
    chip.focus()
    await pressOnFocus(' ')
    expect(w.find('[data-test="knew"]').exists()).toBe(false)
  })
})
