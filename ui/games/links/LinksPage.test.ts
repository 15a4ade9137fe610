import type { VueWrapper } from '@vue/test-utils'
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { useLists } from '../../account/lists'
import { useProgress } from '../../progress/progress'
import { useSettings } from '../../shell/settings'
import { keyPress, mountScreen, mouseClick } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import LinksPage from './LinksPage.vue'
import { LINKS_FINISH_MS, WRONG_FLASH_MS } from './links'

const voice = vi.hoisted(() => ({ speak: vi.fn(async (_text: string, _lang: string) => {}), stop: vi.fn() }))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

// jsdom lays nothing out: each word button gets a box from its column and row, the area sits at
// (40, 100), and a resize observer can be fired by hand.
let rowHeight = 50
let observed: (() => void) | undefined
class FakeResizeObserver {
  constructor(private readonly callback: () => void) {}
  observe() {
    observed = () => this.callback()
  }
  unobserve() {}
  disconnect() {
    observed = undefined
  }
}

function boxOf(element: Element): DOMRect {
  const area = { x: 40, y: 100 }
  if (element.matches('[data-test="area"]')) return new DOMRect(area.x, area.y, 600, 6 * rowHeight)
  const side = element.getAttribute('data-side')
  if (!side) return new DOMRect(0, 0, 0, 0)
  const row = [...element.parentElement!.querySelectorAll('button')].indexOf(element as HTMLButtonElement)
  const x = side === 'left' ? area.x : area.x + 350
  return new DOMRect(x, area.y + 30 + row * rowHeight, 250, rowHeight - 10)
}

let pinia: Pinia
let wrapper: VueWrapper | undefined

beforeEach(() => {
  vi.useFakeTimers()
  localStorage.clear()
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(3))
  vi.stubGlobal('ResizeObserver', FakeResizeObserver)
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
    return boxOf(this)
  })
  rowHeight = 50
  pinia = createPinia()
  setActivePinia(pinia)
  useSettings().native = 'fr'
  useSettings().target = 'en'
  voice.speak.mockClear()
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  disposePinia(pinia)
  vi.useRealTimers()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

async function openLinks() {
  wrapper = (await mountScreen(LinksPage, '/jeux/liens', pinia)).wrapper
  return wrapper
}

function button(w: VueWrapper, side: 'left' | 'right', id: string): Element {
  return w.get(`[data-side="${side}"][data-id="${id}"]`).element
}

function ids(w: VueWrapper, side: 'left' | 'right'): string[] {
  return w.findAll(`[data-side="${side}"]`).map((b) => b.attributes('data-id')!)
}

function stateOf(w: VueWrapper, side: 'left' | 'right', id: string): string | undefined {
  return w.get(`[data-side="${side}"][data-id="${id}"]`).attributes('data-state')
}

describe('a deal played from the keyboard', () => {
  it('links six words, each line joining its two buttons, and ends 700 ms after the last', async () => {
    const w = await openLinks()
    const left = ids(w, 'left')
    expect(left).toHaveLength(6)
    expect([...ids(w, 'right')].sort()).toEqual([...left].sort())
    // Tab order follows the columns: the six words learnt, then the six translations.
    expect(w.findAll('button[data-side]').map((b) => b.attributes('data-side'))).toEqual([...Array(6).fill('left'), ...Array(6).fill('right')])

    for (const [index, id] of left.entries()) {
      await keyPress(button(w, 'left', id))
      expect(stateOf(w, 'left', id)).toBe('selected')
      await keyPress(button(w, 'right', id))
      expect(stateOf(w, 'left', id)).toBe('matched')
      // The focus goes on to the next word to link rather than falling out of the columns.
      if (index < 5) expect(document.activeElement).toBe(button(w, 'left', left[index + 1]!))
    }
    const rightRow = (id: string) => ids(w, 'right').indexOf(id)
    const lines = w.findAll('[data-test="lines"] line').map((line) => [line.attributes('data-id'), line.attributes('y1'), line.attributes('x2'), line.attributes('y2')])
    expect(lines).toEqual(left.map((id, row) => [id, String(30 + row * 50 + 20), '350', String(30 + rightRow(id) * 50 + 20)]))
    expect(w.get('[data-test="lines"] line').attributes('x1')).toBe('250')

    vi.advanceTimersByTime(LINKS_FINISH_MS - 1)
    await nextTick()
    expect(w.find('[data-test="result"]').exists()).toBe(false)
    vi.advanceTimersByTime(1)
    await nextTick()
    expect(w.get('[data-test="result"]').text()).toContain('6 / 6')
    const progress = useProgress()
    expect(progress.state.sessions[0]).toMatchObject({ game: 'liens', lang: 'en', score: 6, total: 6, xp: 70 })
    expect(Object.keys(progress.state.words).sort()).toEqual(left.map((id) => `en:${id}`).sort())
  })

  it('redraws the lines when the area changes size', async () => {
    const w = await openLinks()
    const [id] = ids(w, 'left')
    await mouseClick(button(w, 'left', id!))
    await mouseClick(button(w, 'right', id!))
    const before = w.get('[data-test="lines"] line').attributes('y2')
    rowHeight = 80
    observed?.()
    await nextTick()
    const row = ids(w, 'right').indexOf(id!)
    expect(w.get('[data-test="lines"] line').attributes('y2')).toBe(String(30 + row * 80 + 35))
    expect(row === 0 || before !== w.get('[data-test="lines"] line').attributes('y2')).toBe(true)
  })
})

describe('selection rules', () => {
  it('moves the selection on a second left click, and speaks both words', async () => {
    const w = await openLinks()
    const [first, second] = ids(w, 'left')
    await mouseClick(button(w, 'left', first!))
    await mouseClick(button(w, 'left', second!))
    expect(stateOf(w, 'left', first!)).toBe('idle')
    expect(stateOf(w, 'left', second!)).toBe('selected')
    expect(voice.speak.mock.calls.map(([, lang]) => lang)).toEqual(['en', 'en'])
    expect(voice.speak.mock.calls.map(([text]) => text)).toEqual([button(w, 'left', first!).textContent!.trim(), button(w, 'left', second!).textContent!.trim()])
    await mouseClick(button(w, 'right', second!))
    expect(stateOf(w, 'right', second!)).toBe('matched')
    expect(useProgress().state.sessions).toEqual([])
  })

  it('judges a right word chosen first the same way, and does not speak it', async () => {
    const w = await openLinks()
    const [id] = ids(w, 'left')
    await mouseClick(button(w, 'right', id!))
    expect(voice.speak).not.toHaveBeenCalled()
    await mouseClick(button(w, 'left', id!))
    expect(stateOf(w, 'left', id!)).toBe('matched')
    expect(useProgress().state.xp).toBe(10)
  })

  it('records a wrong link against the left word and ignores every click during its flash', async () => {
    const w = await openLinks()
    const [a, b] = ids(w, 'left')
    await mouseClick(button(w, 'right', b!))
    await mouseClick(button(w, 'left', a!))
    expect(w.get('[data-test="errors"]').text()).toBe('1 erreur')
    expect([stateOf(w, 'left', a!), stateOf(w, 'right', b!)]).toEqual(['wrong', 'wrong'])
    const progress = useProgress()
    expect(Object.keys(progress.state.words)).toEqual([`en:${a}`])
    expect(progress.state.words[`en:${a}`]!.seen).toBe(1)
    expect(progress.state.xp).toBe(0)

    vi.advanceTimersByTime(WRONG_FLASH_MS - 1)
    voice.speak.mockClear()
    await mouseClick(button(w, 'left', a!))
    await mouseClick(button(w, 'right', a!))
    expect(stateOf(w, 'left', a!)).toBe('wrong')
    expect(voice.speak).not.toHaveBeenCalled()

    vi.advanceTimersByTime(1)
    await nextTick()
    expect(stateOf(w, 'left', a!)).toBe('idle')
    await mouseClick(button(w, 'left', a!))
    await mouseClick(button(w, 'right', a!))
    expect(stateOf(w, 'left', a!)).toBe('matched')
    expect(w.get('[data-test="errors"]').text()).toBe('1 erreur')
  })
})

describe('deals', () => {
  it('deals fewer pairs from a list with four words, without speech, and finishes on them', async () => {
    const lists = useLists()
    const list = lists.create('Cuisine', 'fr', 'en')!
    lists.addMany(list, 'words', [
      { a: 'poêle', b: 'frying pan' }, { a: 'four', b: 'oven' }, { a: 'évier', b: 'sink' }, { a: 'tiroir', b: 'drawer' },
      // Same English word as the first entry: never dealt with it.
      { a: 'casserole', b: 'frying pan' },
    ])
    localStorage.setItem('talvino.theme.liens', `mes:${list.id}`)
    const w = await openLinks()
    const left = ids(w, 'left')
    expect(left).toHaveLength(4)
    for (const id of left) {
      await mouseClick(button(w, 'left', id))
      await mouseClick(button(w, 'right', id))
    }
    expect(voice.speak).not.toHaveBeenCalled()
    vi.advanceTimersByTime(LINKS_FINISH_MS)
    await nextTick()
    expect(w.get('[data-test="result"]').text()).toContain('4 / 4')
  })

  it('deals again when the theme changes, and the previous deal no longer finishes anything', async () => {
    const w = await openLinks()
    for (const id of ids(w, 'left')) {
      await mouseClick(button(w, 'left', id))
      await mouseClick(button(w, 'right', id))
    }
    await w.get('[data-test="picker-toggle"]').trigger('click')
    await w.get('[data-theme="couleurs"]').trigger('click')
    await nextTick()
    vi.advanceTimersByTime(LINKS_FINISH_MS)
    await nextTick()
    expect(w.find('[data-test="result"]').exists()).toBe(false)
    expect(ids(w, 'left').every((id) => id.startsWith('couleurs.'))).toBe(true)
    expect(w.findAll('[data-test="lines"] line')).toHaveLength(0)
    expect(useProgress().state.sessions).toEqual([])
  })
})
