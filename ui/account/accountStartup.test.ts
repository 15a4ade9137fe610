// Start-up and the synchronisation triggers of the account store: the wait for the first
// synchronisation, the 30-second check, visibility changes, and what the shell learns.

import { afterEach, describe, expect, it, vi } from 'vitest'
import { accountHooks } from '../shell/accountHooks'
import { useDevice } from '../shell/device'
import { initialiseAccount } from '../shell/startup'
import { runtimeConfig } from '../shell/runtimeConfig'
import { useSettings } from '../shell/settings'
import { useFreshStores } from '../testing/freshStores'
import { useReferenceServer } from '../testing/referenceServer'
import { useProgress } from '../progress/progress'
import { installAccount, STARTUP_SYNC_WAIT_MS, SYNC_CHECK_MS, useAccount } from './account'

useFreshStores()
const { password: PASSWORD, freshEmail, spyRequests } = useReferenceServer('startup')
afterEach(() => {
  useAccount().stop()
  vi.restoreAllMocks()
  vi.useRealTimers()
})

describe('start-up', () => {
  it('waits at most six seconds for a synchronisation that does not answer, which goes on after', async () => {
    await useAccount().register(freshEmail(), PASSWORD, 'fr')
    vi.useFakeTimers()
    let answer: (() => void) | undefined
    vi.spyOn(globalThis, 'fetch').mockImplementation(() => new Promise<Response>((resolve) => (answer = () => resolve(new Response('{}', { status: 503 })))))
    installAccount()
    let done = false
    const startup = initialiseAccount().then(() => (done = true))
    await vi.advanceTimersByTimeAsync(STARTUP_SYNC_WAIT_MS - 1)
    expect(done).toBe(false)
    await vi.advanceTimersByTimeAsync(1)
    await startup
    expect(useAccount().ready).toBe(true)
    expect(useAccount().syncing).toBe(true)
    answer?.()
    await vi.advanceTimersByTimeAsync(0)
  })

  it('signed out, start-up sends nothing and the shell sees nobody; signed in, it sees the account and its address', async () => {
    const sent = spyRequests()
    installAccount()
    await initialiseAccount()
    expect(sent).toEqual([])
    expect(accountHooks.signedInEmail()).toBeNull()
    expect(accountHooks.signedInUserId()).toBeNull()
    expect(accountHooks.available()).toBe(true)
    const email = freshEmail()
    await useAccount().register(email, PASSWORD, 'fr')
    expect(accountHooks.signedInEmail()).toBe(email)
    expect(accountHooks.signedInUserId()).toBe(String(useAccount().user!.id))
    await useAccount().logout()
    expect(accountHooks.signedInUserId()).toBeNull()
  })
})

describe('the device identity', () => {
  it('in the web build, a signed-in learner is identified by their account', async () => {
    const account = useAccount()
    await account.register(freshEmail(), PASSWORD, 'fr')
    installAccount()
    const target = runtimeConfig.target
    runtimeConfig.target = 'web'
    try {
      const device = useDevice()
      await device.init()
      expect(device.device).toEqual({ id: `web-${account.user!.id}`, name: 'Talvino Web', platform: 'web' })
    } finally {
      runtimeConfig.target = target
    }
  })
})

describe('triggers', () => {
  it('every 30 s: a synchronisation only when the store differs from the base', async () => {
    useSettings() // as at start-up: the settings hold their values before the account starts
    await useAccount().register(freshEmail(), PASSWORD, 'fr')
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] })
    await useAccount().init()
    const sent = spyRequests()
    vi.advanceTimersByTime(SYNC_CHECK_MS)
    expect(sent).toEqual([])

    useProgress().addXp(9)
    await Promise.resolve()
    vi.advanceTimersByTime(SYNC_CHECK_MS)
    await vi.waitFor(() => expect(useAccount().syncing).toBe(false))
    expect(sent).toEqual(['GET /api/sync', 'PUT /api/sync'])
    expect(useAccount().differsFromBase()).toBe(false)
  })

  it('a visibility change synchronises; while signed out it does nothing', async () => {
    await useAccount().register(freshEmail(), PASSWORD, 'fr')
    await useAccount().init()
    const sent = spyRequests()
    document.dispatchEvent(new Event('visibilitychange'))
    await vi.waitFor(() => expect(sent).toEqual(['GET /api/sync']))
    await vi.waitFor(() => expect(useAccount().syncing).toBe(false))

    await useAccount().logout()
    sent.length = 0
    document.dispatchEvent(new Event('visibilitychange'))
    await new Promise((resolve) => setTimeout(resolve, 50))
    expect(sent).toEqual([])
  })

  it('calls made while a synchronisation runs share its result', async () => {
    await useAccount().register(freshEmail(), PASSWORD, 'fr')
    useProgress().addXp(3)
    const sent = spyRequests()
    const first = useAccount().syncNow()
    const second = useAccount().syncNow({ first: true })
    expect(await Promise.all([first, second])).toEqual([false, false])
    expect(sent).toEqual(['GET /api/sync', 'PUT /api/sync'])
  })
})
