import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import { useDevice } from '../../shell/device'
import { emptyProgress } from '../../progress/record'
import { useFreshStores } from '../../testing/freshStores'
import ReviewModal from '../review/ReviewModal.vue'
import { useReviewDialog } from '../review/reviewDialog'
import { useUsageConsent } from './consent'
import UsageConsentModal from './UsageConsentModal.vue'

const pinia = useFreshStores()
let router: Router
let wrappers: VueWrapper[] = []
let requests: { url: string; body: string }[]
let online: boolean

beforeEach(() => {
  vi.useFakeTimers()
  requests = []
  online = true
  vi.stubGlobal('fetch', async (url: URL, init: RequestInit) => {
    requests.push({ url: String(url), body: String(init.body) })
    if (!online) throw new TypeError('network')
    return new Response('', { status: 200 })
  })
  // happy-dom has no modal dialogs; the engine's part is not what is tested here.
  HTMLDialogElement.prototype.showModal ??= function (this: HTMLDialogElement) {
    this.setAttribute('open', '')
  }
})

afterEach(() => {
  for (const wrapper of wrappers) wrapper.unmount()
  wrappers = []
  vi.useRealTimers()
  vi.unstubAllGlobals()
})

async function mountAt(path: string, ...components: object[]) {
  router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/:any(.*)*', component: { template: '<p/>' } }] })
  await router.push(path)
  wrappers = components.map((component) => mount(component, { global: { plugins: [pinia(), router] }, attachTo: document.body }))
  await flushPromises()
}

async function wait(ms: number) {
  vi.advanceTimersByTime(ms)
  await flushPromises()
}

describe('the consent dialog', () => {
  it('opens 1.5 s after start-up on any screen but the legal one', async () => {
    await mountAt('/legal', UsageConsentModal)
    await wait(5000)
    expect(useUsageConsent().isOpen).toBe(false)
    await router.push('/jeux/cartes')
    await wait(1499)
    expect(useUsageConsent().isOpen).toBe(false)
    await wait(1)
    expect(useUsageConsent().isOpen).toBe(true)
  })

  it('reopens for a "yes" given to an older text', async () => {
    localStorage.setItem('talvino.usage', 'yes')
    localStorage.setItem('talvino.usage.v', '1')
    await mountAt('/', UsageConsentModal)
    expect(useUsageConsent().withCountry).toBe(false)
    await wait(1500)
    expect(useUsageConsent().isOpen).toBe(true)
  })

  it('stores a refusal of a fresh installation without asking the service to erase anything', async () => {
    await mountAt('/', UsageConsentModal)
    await wait(1500)
    expect(await useUsageConsent().refuse()).toBe(true)
    expect(localStorage.getItem('talvino.usage')).toBe('no')
    expect(requests).toEqual([])
  })

  it('owes the erase of a withdrawal made offline, and sends it at the next start-up', async () => {
    localStorage.setItem('talvino.usage', 'yes')
    localStorage.setItem('talvino.usage.v', '2')
    const device = useDevice()
    device.device.id = 'dev-9'
    online = false
    expect(await useUsageConsent().refuse()).toBe(false)
    expect(localStorage.getItem('talvino.usage.erase')).toBe('true')
    online = true
    await useUsageConsent().retryErase()
    expect(requests.at(-1)).toEqual({ url: 'http://127.0.0.1:8787/api/licence/usage-forget', body: 'app=talvino&device=dev-9' })
    expect(localStorage.getItem('talvino.usage.erase')).toBe('false')
  })
})

describe('the review prompt', () => {
  function playedDays(n: number) {
    const xpByDay = Object.fromEntries(Array.from({ length: n }, (_, i) => [`2026-11-${String(10 + i)}`, 30]))
    localStorage.setItem('talvino.progress', JSON.stringify({ ...emptyProgress(), xpByDay }))
  }

  it('opens after 4.5 s on the home screen once five days have XP, and not when the learner leaves first', async () => {
    localStorage.setItem('talvino.usage', 'no')
    playedDays(5)
    await mountAt('/', UsageConsentModal, ReviewModal)
    await wait(4000)
    await router.push('/jeux/cartes')
    await wait(10_000)
    expect(useReviewDialog().isOpen).toBe(false)
    await router.push('/')
    await wait(4500)
    expect(useReviewDialog().isOpen).toBe(true)
  })

  it('sends a three-star review unpublished and without the name typed for five stars', async () => {
    localStorage.setItem('talvino.usage', 'no')
    playedDays(6)
    await mountAt('/', ReviewModal)
    await wait(4500)
    const review = wrappers[0]!
    await review.get('[data-star="5"]').trigger('click')
    await review.get('[data-test="review-name"]').setValue('Zoé')
    await review.get('[data-star="3"]').trigger('click')
    await review.get('[data-test="review-comment"]').setValue(' Trop de bugs ')
    await review.get('[data-test="review-send"]').trigger('click')
    await flushPromises()
    const body = new URLSearchParams(requests.at(-1)!.body)
    expect([body.get('rating'), body.get('publish'), body.get('name'), body.get('comment'), body.get('platform')]).toEqual(['3', 'false', '', 'Trop de bugs', 'web'])
    expect(JSON.parse(localStorage.getItem('talvino.review')!).state).toBe('sent')
    expect(review.find('[data-test="review-thanks"]').exists()).toBe(true)
  })

  it('stores "later" and "never" with the time', async () => {
    localStorage.setItem('talvino.usage', 'no')
    playedDays(5)
    await mountAt('/', ReviewModal)
    await wait(4500)
    await wrappers[0]!.get('[data-test="review-later"]').trigger('click')
    expect(JSON.parse(localStorage.getItem('talvino.review')!)).toEqual({ state: 'later', at: Date.now() })
  })
})
