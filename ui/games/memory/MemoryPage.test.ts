import type { VueWrapper } from '@vue/test-utils'
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { useLists } from '../../account/lists'
import { useProgress } from '../../progress/progress'
import { useSettings } from '../../shell/settings'
import { play } from '../../shell/sounds'
import { keyPress, mountScreen, mouseClick } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import { MEMORY_FINISH_MS, MEMORY_LOCK_MS } from './memory'
import MemoryPage from './MemoryPage.vue'

const voice = vi.hoisted(() => ({ speak: vi.fn(async (_text: string, _lang: string) => {}), stop: vi.fn() }))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

let pinia: Pinia
let wrapper: VueWrapper | undefined

beforeEach(() => {
  vi.useFakeTimers()
  localStorage.clear()
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(11))
  pinia = createPinia()
  setActivePinia(pinia)
  useSettings().native = 'fr'
  useSettings().target = 'en'
  voice.speak.mockClear()
  vi.mocked(play).mockClear()
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  disposePinia(pinia)
  vi.useRealTimers()
  vi.restoreAllMocks()
})

async function openMemory() {
  wrapper = (await mountScreen(MemoryPage, '/jeux/memoire', pinia)).wrapper
  return wrapper
}

function card(w: VueWrapper, id: string): Element {
  return w.get(`[data-card="${id}"]`).element
}

/** The word ids of the deal, in the order their target cards lie on the board. */
function words(w: VueWrapper): string[] {
  return w.findAll('[data-card$=":t"]').map((c) => c.attributes('data-card')!.slice(0, -2))
}

function stat(w: VueWrapper, name: string): string {
  // The French separator has a narrow no-break space before the colon.
  return w.get(`[data-test="${name}"]`).text().replace('\u202f', ' ')
}

async function tick(ms: number) {
  vi.advanceTimersByTime(ms)
  await nextTick()
}

describe('a deal played from the keyboard', () => {
  it('finds six pairs; the clock runs until the last pair; the result comes 700 ms later', async () => {
    const w = await openMemory()
    expect(w.findAll('[data-card]')).toHaveLength(12)
    expect(w.findAll('[data-card] img')).toHaveLength(12)
    expect(stat(w, 'pairs')).toBe('Paires : 0 / 6')
    await tick(3000)
    expect(stat(w, 'time')).toBe('Temps : 0:03')

    for (const id of words(w)) {
      await keyPress(card(w, `${id}:n`))
      await keyPress(card(w, `${id}:t`))
    }
    expect(stat(w, 'moves')).toBe('Coups : 6')
    expect(stat(w, 'pairs')).toBe('Paires : 6 / 6')
    expect(w.findAll('[data-state="found"]')).toHaveLength(12)
    await tick(MEMORY_FINISH_MS - 1)
    expect(stat(w, 'time')).toBe('Temps : 0:03')
    expect(w.find('[data-test="result"]').exists()).toBe(false)
    await tick(1)
    expect(w.get('[data-test="result"]').text()).toContain('6 / 6')
    expect(useProgress().state.sessions[0]).toMatchObject({ game: 'memoire', lang: 'en', score: 6, total: 6, xp: 70 })
  })

  it('names the cards for a screen reader: hidden, open, found', async () => {
    const w = await openMemory()
    const [a] = words(w)
    const first = w.get('[data-card]')
    expect(first.attributes('aria-label')).toBe('Carte 1, face cachée')
    await mouseClick(card(w, `${a}:t`))
    const text = w.get(`[data-card="${a}:t"] [data-test="card-text"]`).text()
    expect(w.get(`[data-card="${a}:t"]`).attributes('aria-label')).toBe(text)
    await mouseClick(card(w, `${a}:n`))
    expect(w.get(`[data-card="${a}:t"]`).attributes('aria-label')).toBe(`${text}, paire trouvée`)
  })
})

describe('scoring and the lock', () => {
  it('six pairs and one wrong pair: 6 right of 7, 60 + 10 XP, the wrong one against the first card turned', async () => {
    const w = await openMemory()
    const ids = words(w)
    for (const id of ids.slice(0, 4)) {
      await mouseClick(card(w, `${id}:t`))
      await mouseClick(card(w, `${id}:n`))
    }
    await mouseClick(card(w, `${ids[5]}:n`))
    await mouseClick(card(w, `${ids[4]}:t`))
    await tick(MEMORY_LOCK_MS)
    for (const id of ids.slice(4)) {
      await mouseClick(card(w, `${id}:t`))
      await mouseClick(card(w, `${id}:n`))
    }
    expect(stat(w, 'moves')).toBe('Coups : 7')
    await tick(MEMORY_FINISH_MS)
    const progress = useProgress()
    expect(progress.state.sessions[0]).toMatchObject({ game: 'memoire', score: 6, total: 7, xp: 70 })
    expect(progress.state.xp).toBe(70)
    expect(progress.state.words[`en:${ids[5]}`]!.seen).toBe(2)
    expect(progress.state.words[`en:${ids[4]}`]!.seen).toBe(1)
    expect(w.get('[data-test="result"]').text()).toContain('6 / 7')
  })

  it('ignores a third card during the 900 ms lock, then turns both back', async () => {
    const w = await openMemory()
    const [a, b, c] = words(w)
    await mouseClick(card(w, `${a}:t`))
    await mouseClick(card(w, `${b}:n`))
    vi.mocked(play).mockClear()
    await tick(MEMORY_LOCK_MS - 1)
    await mouseClick(card(w, `${c}:t`))
    expect(w.get(`[data-card="${c}:t"]`).attributes('data-state')).toBe('hidden')
    expect(w.findAll('[data-state="open"]').map((el) => el.attributes('data-card'))).toEqual(
      expect.arrayContaining([`${a}:t`, `${b}:n`]),
    )
    expect(play).not.toHaveBeenCalled()
    await tick(1)
    expect(w.findAll('[data-state="open"]')).toHaveLength(0)
    expect(stat(w, 'moves')).toBe('Coups : 1')
    await mouseClick(card(w, `${c}:t`))
    expect(w.get(`[data-card="${c}:t"]`).attributes('data-state')).toBe('open')
    expect(play).toHaveBeenCalledWith('flip')
  })

  it('keeps a found pair face up: a click on it turns nothing and counts no move', async () => {
    const w = await openMemory()
    const [a] = words(w)
    await mouseClick(card(w, `${a}:t`))
    await mouseClick(card(w, `${a}:n`))
    vi.mocked(play).mockClear()
    await mouseClick(card(w, `${a}:t`))
    await mouseClick(card(w, `${a}:n`))
    expect(w.get(`[data-card="${a}:t"]`).attributes('data-state')).toBe('found')
    expect(stat(w, 'moves')).toBe('Coups : 1')
    expect(play).not.toHaveBeenCalled()
  })
})

describe('deals, speech and the clock', () => {
  it('deals four pairs from a list of four distinct words, finishes on them, and speaks nothing', async () => {
    const lists = useLists()
    const list = lists.create('Cuisine', 'fr', 'en')!
    lists.addMany(list, 'words', [
      { a: 'poêle', b: 'frying pan' }, { a: 'four', b: 'oven' }, { a: 'évier', b: 'sink' }, { a: 'tiroir', b: 'drawer' },
      { a: 'casserole', b: 'frying pan' },
    ])
    localStorage.setItem('talvino.theme.memoire', `mes:${list.id}`)
    const w = await openMemory()
    expect(w.findAll('[data-card]')).toHaveLength(8)
    expect(stat(w, 'pairs')).toBe('Paires : 0 / 4')
    for (const id of words(w)) {
      await mouseClick(card(w, `${id}:t`))
      await mouseClick(card(w, `${id}:n`))
    }
    expect(stat(w, 'pairs')).toBe('Paires : 4 / 4')
    await tick(MEMORY_FINISH_MS)
    expect(w.get('[data-test="result"]').text()).toContain('4 / 4')
    expect(voice.speak).not.toHaveBeenCalled()
  })

  it('speaks the card of the language learnt, not its translation', async () => {
    const w = await openMemory()
    const [a] = words(w)
    await mouseClick(card(w, `${a}:n`))
    expect(voice.speak).not.toHaveBeenCalled()
    await mouseClick(card(w, `${a}:t`))
    const text = w.get(`[data-card="${a}:t"] [data-test="card-text"]`).text()
    expect(voice.speak).toHaveBeenCalledExactlyOnceWith(text, 'en')
  })

  it('restarts the clock on a new deal and stops it when the screen is left', async () => {
    const w = await openMemory()
    await tick(65_000)
    expect(stat(w, 'time')).toBe('Temps : 1:05')
    useSettings().target = 'de'
    await nextTick()
    expect(stat(w, 'time')).toBe('Temps : 0:00')
    await tick(2000)
    expect(stat(w, 'time')).toBe('Temps : 0:02')
    // The clock is the screen's only timer left running.
    const running = vi.getTimerCount()
    w.unmount()
    wrapper = undefined
    expect(vi.getTimerCount()).toBe(running - 1)
  })
})
