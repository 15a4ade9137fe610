import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { createMemoryHistory, createRouter } from 'vue-router'
import { VERBS } from '../../content/verbs'
import { useSettings } from '../../shell/settings'
import { useFreshStores } from '../../testing/freshStores'
import { seededRandom } from '../testing/seeded'
import VerbsPage from './VerbsPage.vue'

const voice = vi.hoisted(() => ({ speak: vi.fn(async (_text: string, _lang: string) => {}), stop: vi.fn() }))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

const pinia = useFreshStores()
let wrapper: VueWrapper | undefined

beforeEach(() => {
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(11))
  voice.speak.mockClear()
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.restoreAllMocks()
})

async function openTrainer(native = 'fr', target = 'en') {
  const settings = useSettings()
  settings.native = native as never
  settings.target = target as never
  const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/', component: { template: '<p/>' } }, { path: '/verbes', component: VerbsPage }] })
  await router.push('/verbes')
  wrapper = mount(VerbsPage, { global: { plugins: [pinia(), router] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

function stats(): Record<string, { streak: number; missed: boolean }> {
  return JSON.parse(localStorage.getItem('talvino.verbs') ?? '{}')
}

function currentVerb(w: VueWrapper) {
  const base = w.get('[data-test="verb-base"]').text().replace(/^to /, '')
  return VERBS.find((verb) => verb.base === base)!
}

/** Enter where the focus is, as the browser sends it. */
async function enter() {
  ;(document.activeElement ?? document.body).dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }))
  await nextTick()
}

async function type(w: VueWrapper, past: string, participle: string) {
  await w.get('[data-test="past"]').setValue(past)
  await w.get('[data-test="participle"]').setValue(participle)
}

describe('training with the keyboard', () => {
  it('plays the four verbs of the "aba" family to the result card, typing in the fields', async () => {
    localStorage.setItem('talvino.verbs.group', 'aba')
    const w = await openTrainer()
    expect(w.get('[data-test="family-hint"]').text()).toBe("L'infinitif et le participe passé sont identiques\u202f: come, came, come")
    const played: string[] = []
    for (let i = 0; i < 4; i++) {
      expect(document.activeElement).toBe(w.get('[data-test="past"]').element)
      const verb = currentVerb(w)
      played.push(verb.base)
      await type(w, verb.past[0]!.toUpperCase(), ` ${verb.participle[0]} `)
      await enter()
      expect(w.get('[data-test="verdict"]').text()).toContain('Parfait')
      expect(voice.speak).toHaveBeenLastCalledWith(`${verb.base}, ${verb.past[0]}, ${verb.participle[0]}`, 'en')
      await enter()
    }
    expect(played.sort()).toEqual(['become', 'come', 'overcome', 'run'])
    expect(w.get('[data-test="result"]').text()).toContain('4 / 4')
    expect(Object.values(stats())).toEqual(Array(4).fill({ streak: 1, missed: false }))
  })

  it('judges the two fields separately and checks only when both are filled', async () => {
    const w = await openTrainer()
    const verb = currentVerb(w)
    await type(w, verb.past[0]!, '')
    await enter()
    expect(w.find('[data-test="verdict"]').exists()).toBe(false)
    expect(w.get('[data-test="check"]').attributes('class')).toContain('pointer-events-none')
    await type(w, verb.past[0]!, 'wrongly')
    await enter()
    expect(w.get('[data-test="past"]').classes()).toContain('border-emerald-400')
    expect(w.get('[data-test="participle"]').classes()).toContain('border-rose-500')
    expect(w.get('[data-test="verdict"]').text()).toContain('Pas tout à fait')
    expect(stats()[verb.base]).toEqual({ streak: 0, missed: true })
  })

  it('counts "show the answer" with empty fields as a miss and offers the review group', async () => {
    const w = await openTrainer()
    const verb = currentVerb(w)
    await w.get('[data-test="reveal"]').trigger('click')
    expect(w.get('[data-test="forms"]').text()).toBe(`${verb.base} — ${verb.past.join(' / ')} — ${verb.participle.join(' / ')}`)
    expect(stats()[verb.base]).toEqual({ streak: 0, missed: true })
    await w.get('[data-test="picker-toggle"]').trigger('click')
    expect(w.find('[data-theme="review"]').exists()).toBe(true)
  })
})

describe('groups and modes', () => {
  it('falls back to all verbs once the last missed verb of "review" is mastered', async () => {
    localStorage.setItem('talvino.verbs', JSON.stringify({ go: { streak: 1, missed: true } }))
    localStorage.setItem('talvino.verbs.group', 'review')
    const w = await openTrainer()
    expect(currentVerb(w).base).toBe('go')
    await type(w, 'went', 'gone')
    await enter()
    expect(stats().go).toEqual({ streak: 2, missed: false })
    await flushPromises()
    expect(localStorage.getItem('talvino.verbs.group')).toBe('all')
  })

  it('shows the table without a progress bar, keeps the session, and starts a new one on return', async () => {
    const w = await openTrainer()
    const verb = currentVerb(w)
    await type(w, verb.past[0]!, verb.participle[0]!)
    await enter()
    await enter()
    expect(w.find('[role="progressbar"]').attributes('aria-valuenow')).toBe('10')
    await w.get('[data-test="mode-table"]').trigger('click')
    expect(w.find('[role="progressbar"]').exists()).toBe(false)
    expect(w.findAll('[data-test="verb-table"] tbody tr')).toHaveLength(170)
    expect(w.get(`[data-verb="${verb.base}"]`).text()).toContain(verb.gloss.fr)
    expect(localStorage.getItem('talvino.verbs.mode')).toBe('table')
    await w.get('[data-test="mode-train"]').trigger('click')
    expect(w.get('[role="progressbar"]').attributes('aria-valuenow')).toBe('0')
  })
})

describe('another language learnt', () => {
  it('offers to learn English instead', async () => {
    const w = await openTrainer('fr', 'de')
    expect(w.get('[data-test="english-only"]').text()).toContain('anglais')
    await w.get('[data-test="switch-to-english"]').trigger('click')
    expect(useSettings().target).toBe('en')
    expect(w.find('[data-test="verb-card"]').exists()).toBe(true)
  })

  it('has no switch for an English speaker learning another language', async () => {
    const w = await openTrainer('en', 'de')
    expect(w.find('[data-test="english-only"]').exists()).toBe(true)
    expect(w.find('[data-test="switch-to-english"]').exists()).toBe(false)
  })
})
