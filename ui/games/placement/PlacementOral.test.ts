import type { VueWrapper } from '@vue/test-utils'
import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { ALL_WORDS } from '../../content'
import { useSettings } from '../../shell/settings'
import { useFreshStores } from '../../testing/freshStores'
import { mountScreen, press } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import PlacementPage from './PlacementPage.vue'

const voice = vi.hoisted(() => ({ speak: vi.fn(async () => {}), stop: vi.fn() }))
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => voice }))

// A recorder that hears whatever the test says next.
const recognition = vi.hoisted(() => ({ said: '' as string | null, client: null as null | Record<string, unknown> }))
vi.mock('../../speech/recognitionClient', async () => {
  const { reactive } = await import('vue')
  recognition.client = reactive({
    supported: true,
    phase: 'idle',
    error: null as string | null,
    start: vi.fn(async () => {
      recognition.client!.phase = 'recording'
      return true
    }),
    stop: vi.fn(async () => {
      recognition.client!.phase = 'idle'
      return recognition.said
    }),
    cancel: vi.fn(() => {
      recognition.client!.phase = 'idle'
    }),
  })
  return { useRecognitionClient: () => recognition.client }
})

const pinia = useFreshStores()
let wrapper: VueWrapper | undefined

beforeEach(() => {
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(5))
  useSettings().native = 'en'
  useSettings().target = 'fr'
  recognition.client!.error = null
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.restoreAllMocks()
})

async function click(w: VueWrapper, test: string) {
  await w.get(`[data-test="${test}"]`).trigger('click')
  await flushPromises()
}

async function toSpeakingPart(w: VueWrapper) {
  await click(w, 'start')
  for (let part = 0; part < 4; part++) {
    await click(w, 'start-skill')
    // Two wrong answers end a part at once.
    for (let asked = 0; asked < 2; asked++) {
      const choices = w.findAll('[data-choice]')
      if (choices.length > 0) {
        const item = w.get('[data-test="question"]').attributes('data-item')
        await press(String(choices.findIndex((choice) => choice.attributes('data-choice') !== item) + 1))
      } else {
        await w.get('[data-test="answer"]').setValue('xyz')
        await press('Enter')
      }
      await press('Enter')
      await flushPromises()
    }
    await click(w, 'next-skill')
  }
}

describe('the speaking part', () => {
  it('judges what was heard, and a skipped part is not tested nor counted', async () => {
    const w = (wrapper = (await mountScreen(PlacementPage, '/niveau', pinia())).wrapper)
    expect(w.findAll('[data-test="intro"] [data-skill]')).toHaveLength(5)
    await toSpeakingPart(w)
    expect(w.get('[data-test="skill-intro"]').text()).toContain('Part 5 of 5')
    await click(w, 'start-skill')
    const item = ALL_WORDS.find((entry) => entry.id === w.get('[data-test="question"]').attributes('data-item'))!
    recognition.said = item.fr
    await click(w, 'record')
    expect(w.get('[data-test="record"]').text()).toBe('⏹')
    await click(w, 'record')
    expect(w.get('[data-test="verdict"]').text()).toContain('Perfect!')
    expect(w.get('[data-test="verdict"]').text()).toContain(item.fr)

    await press('Enter')
    await flushPromises()
    recognition.client!.error = 'mic_open: device busy'
    await flushPromises()
    expect(w.get('[data-test="record-error"]').text()).toContain('microphone')
    await w.get('[data-test="record-error"] button').trigger('click')
    await flushPromises()
    expect(w.get('[data-test="result"] [data-skill="oral"] [data-test="skill-level"]').text()).toBe('not tested')
    // Four parts below A1 and the speaking part left out: from scratch.
    expect(w.get('[data-test="recommended"]').text()).toBe('A1')
  })
})
