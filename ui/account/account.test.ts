// The account store against the reference server on loopback: each "device" is its own
// key-value store and its own set of stores, swapped in and out of the test page.

import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { KEYS } from '../shell/keys'
import { flushPersisted } from '../shell/persisted'
import { runtimeConfig } from '../shell/runtimeConfig'
import { useSettings } from '../shell/settings'
import { useProgress } from '../progress/progress'
import { startReferenceServer, type ReferenceServer } from '../testing/referenceServer'
import { SYNC_OWNER_KEY, useAccount } from './account'
import { AccountError, createAccountApi, errorOfReply } from './accountApi'
import { useLists } from './lists'

let server: ReferenceServer
const webUrl = runtimeConfig.webUrl

beforeAll(async () => {
  server = await startReferenceServer()
  runtimeConfig.webUrl = `${server.url}/`
}, 30_000)

afterAll(async () => {
  runtimeConfig.webUrl = webUrl
  await server?.stop()
})

// One device: its key-value store's texts and, while it is the current one, its stores.
class Device {
  texts = new Map<string, string>()
  pinia: Pinia | null = null
}

let current: Device | null = null

function use(device: Device): ReturnType<typeof useAccount> {
  if (current !== device) {
    if (current) {
      flushPersisted()
      current.texts = new Map(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)!]))
      useAccount().stop()
      disposePinia(current.pinia!)
      current.pinia = null
    }
    localStorage.clear()
    for (const [key, text] of device.texts) localStorage.setItem(key, text)
    device.pinia = createPinia()
    current = device
  }
  setActivePinia(device.pinia!)
  return useAccount()
}

afterEach(() => {
  if (current) {
    useAccount().stop()
    disposePinia(current.pinia!)
    current = null
  }
  localStorage.clear()
  vi.restoreAllMocks()
})

let accounts = 0
function freshEmail(): string {
  return `learner${++accounts}-${Date.now()}@example.com`
}
const PASSWORD = 'correct-horse-9'

async function serverCopy(account: ReturnType<typeof useAccount>): Promise<{ version: number; data: Record<string, string> }> {
  const token = localStorage.getItem(KEYS.accountToken)
  const reply = await fetch(`${server.url}/api/sync`, { headers: { authorization: `Bearer ${token}`, accept: 'application/json' } })
  void account
  return (await reply.json()) as { version: number; data: Record<string, string> }
}

describe('error mapping', () => {
  it.each([
    ['a code the server sends', 401, 'Unauthorized', { statusMessage: 'BAD_CREDENTIALS' }, 'BAD_CREDENTIALS'],
    ['a code as the status text', 400, 'WEAK_PASSWORD', null, 'WEAK_PASSWORD'],
    ['429 without a known code', 429, 'Too Many Requests', { statusMessage: 'SLOW_DOWN' }, 'RATE_LIMITED'],
    ['500', 500, 'Internal Server Error', { statusMessage: 'INTERNAL_ERROR' }, 'SERVER'],
    ['400 with an unknown code', 400, 'Bad Request', { statusMessage: 'BAD_REQUEST' }, 'SERVER'],
    ['a code the client makes is not taken from the server', 502, 'Bad Gateway', { statusMessage: 'NETWORK' }, 'SERVER'],
  ])('%s', (_what, status, statusText, body, code) => {
    expect(errorOfReply(status, statusText, body).code).toBe(code)
  })

  it('no network is NETWORK', async () => {
    const api = createAccountApi({ baseUrl: 'http://127.0.0.1:9', target: 'desktop', token: () => null })
    await expect(api({ method: 'GET', path: '/api/sync' })).rejects.toMatchObject({ code: 'NETWORK' })
  })

  it('repeats a GET once after a passing failure, never a request with a body', async () => {
    const calls: string[] = []
    const fetch = async (_url: RequestInfo | URL, init?: RequestInit) => {
      calls.push(init?.method ?? 'GET')
      return new Response('{}', { status: 503, headers: { 'content-type': 'application/json' } })
    }
    const api = createAccountApi({ baseUrl: 'http://127.0.0.1:1', target: 'desktop', token: () => 'tok', fetch })
    await expect(api({ method: 'GET', path: '/api/sync' })).rejects.toMatchObject({ code: 'SERVER', status: 503 })
    await expect(api({ method: 'POST', path: '/api/auth/logout' })).rejects.toBeInstanceOf(AccountError)
    expect(calls).toEqual(['GET', 'GET', 'POST'])
  })
})

describe('the account on the reference server', () => {
  it('registers: the device seeds the empty account, which becomes the base; the language follows', async () => {
    const device = new Device()
    const account = use(device)
    useProgress().addXp(40)
    useLists().create('Cuisine', 'fr', 'en')
    const email = freshEmail()
    await account.register(email, PASSWORD, 'fr', { noFollowUpEmails: true })
    expect(account.user?.email).toBe(email)
    expect(localStorage.getItem(KEYS.accountToken)).toMatch(/./)
    const copy = await serverCopy(account)
    expect(copy.version).toBe(1)
    expect(JSON.parse(copy.data[KEYS.progress]).xp).toBe(40)
    expect(JSON.parse(copy.data[KEYS.lists])[0].name).toBe('Cuisine')
    expect(localStorage.getItem(KEYS.syncVersion)).toBe('1')
    expect(JSON.parse(localStorage.getItem(KEYS.syncBase)!)).toEqual(copy.data)
    expect(account.differsFromBase()).toBe(false)
    expect(account.lastSync).toBeGreaterThan(Date.now() - 60_000)

    // Registering the same address again fails with its code and signs nobody else in.
    const other = use(new Device())
    await expect(other.register(email, PASSWORD, 'fr')).rejects.toMatchObject({ code: 'EMAIL_TAKEN' })
    expect(other.user).toBeNull()
    expect(localStorage.getItem(KEYS.accountToken)).toBeNull()
  })

  it('reports the interface language only while signed in', async () => {
    const device = new Device()
    const account = use(device)
    await account.init()
    const sent: string[] = []
    const realFetch = globalThis.fetch
    vi.spyOn(globalThis, 'fetch').mockImplementation((input, init) => {
      sent.push(`${init?.method ?? 'GET'} ${String(input).replace(server.url, '')}`)
      return realFetch(input, init)
    })
    useSettings().uiLang = 'de'
    await vi.waitFor(() => expect(sent).toEqual([]))
    await account.register(freshEmail(), PASSWORD, 'de')
    sent.length = 0
    useSettings().uiLang = 'it'
    await vi.waitFor(() => expect(sent).toEqual(['PUT /api/auth/locale']))
    const me = await realFetch(`${server.url}/api/auth/me`, { headers: { authorization: `Bearer ${localStorage.getItem(KEYS.accountToken)}` } })
    expect(((await me.json()) as { user: { locale: string } }).user.locale).toBe('it')
  })

  it('a second device receives the XP and the lists in its open stores; play on both adds up', async () => {
    const email = freshEmail()
    const first = new Device()
    const second = new Device()
    let account = use(first)
    useProgress().addXp(30)
    useLists().create('Voyage', 'fr', 'it')
    await account.register(email, PASSWORD, 'fr')

    account = use(second)
    const progress = useProgress() // open before the sign-in, as on a home screen
    const lists = useLists()
    progress.addXp(5)
    await account.login(email, PASSWORD)
    expect(progress.state.xp).toBe(35) // no base yet: the two totals add up
    expect(lists.lists.map((list) => list.name)).toEqual(['Voyage'])

    // Both earn before either synchronises again: the account ends with the sum.
    progress.addXp(7)
    account = use(first)
    useProgress().addXp(11)
    await account.syncNow()
    account = use(second)
    expect(await account.syncNow()).toBe(true)
    expect(useProgress().state.xp).toBe(53)
    account = use(first)
    expect(await account.syncNow()).toBe(true)
    expect(useProgress().state.xp).toBe(53)
    expect(JSON.parse((await serverCopy(account)).data[KEYS.progress]).xp).toBe(53)
  })

  it('signing out keeps the data and removes the session; signing in again here counts nothing twice', async () => {
    const email = freshEmail()
    const device = new Device()
    let account = use(device)
    useProgress().addXp(25)
    await account.register(email, PASSWORD, 'fr')
    useSettings().dailyGoal = 100
    await account.logout()
    expect(account.user).toBeNull()
    expect(localStorage.getItem(KEYS.accountToken)).toBeNull()
    expect(localStorage.getItem(KEYS.accountUser)).toBeNull()
    expect(useProgress().state.xp).toBe(25)
    expect(useSettings().dailyGoal).toBe(100)
    expect(localStorage.getItem(SYNC_OWNER_KEY)).not.toBeNull()

    useProgress().addXp(4) // played while signed out
    account = use(device)
    await account.login(email, PASSWORD)
    expect(useProgress().state.xp).toBe(29)
    expect(JSON.parse((await serverCopy(account)).data[KEYS.progress]).xp).toBe(29)
  })

  it('another user signing in on this device starts from no base', async () => {
    const device = new Device()
    const account = use(device)
    await account.register(freshEmail(), PASSWORD, 'fr')
    await account.logout()
    useProgress().addXp(3)
    await account.register(freshEmail(), PASSWORD, 'fr')
    // The new account was empty: it takes this device's data as they are.
    expect(JSON.parse((await serverCopy(account)).data[KEYS.progress]).xp).toBe(3)
  })

  it('a refused session signs out on this device only; a wrong password deletes nothing', async () => {
    const device = new Device()
    const account = use(device)
    useProgress().addXp(8)
    await account.register(freshEmail(), PASSWORD, 'fr')
    await expect(account.deleteAccount('not-the-password')).rejects.toMatchObject({ code: 'BAD_CREDENTIALS' })
    expect(account.signedIn).toBe(true)

    localStorage.setItem(KEYS.accountToken, 'forged')
    useAccount().$dispose()
    const reopened = useAccount()
    expect(await reopened.syncNow()).toBe(false)
    expect(reopened.syncError).toBe(true)
    expect(reopened.user).toBeNull()
    expect(localStorage.getItem(KEYS.accountToken)).toBeNull()
    expect(useProgress().state.xp).toBe(8)
  })

  it('deleting the account signs out and forgets the base', async () => {
    const device = new Device()
    const account = use(device)
    const email = freshEmail()
    await account.register(email, PASSWORD, 'fr')
    await account.deleteAccount(PASSWORD)
    expect(account.user).toBeNull()
    expect(localStorage.getItem(KEYS.syncBase)).toBeNull()
    expect(localStorage.getItem(KEYS.syncVersion)).toBe('0')
    await expect(account.login(email, PASSWORD)).rejects.toMatchObject({ code: 'BAD_CREDENTIALS' })
  })

  it('start-up synchronises once when signed in, and brings what another device sent', async () => {
    const email = freshEmail()
    let account = use(new Device())
    useProgress().addXp(12)
    await account.register(email, PASSWORD, 'fr')

    const device = new Device()
    account = use(device)
    await account.init()
    expect(account.ready).toBe(true)
    expect(account.lastSync).toBeNull()

    await account.login(email, PASSWORD)
    account.stop()
    // Another device earns; this one starts again and finds it.
    const token = localStorage.getItem(KEYS.accountToken)
    const copy = await serverCopy(account)
    const record = JSON.parse(copy.data[KEYS.progress])
    record.xp += 6
    await fetch(`${server.url}/api/sync`, {
      method: 'PUT',
      headers: { authorization: `Bearer ${token}`, 'content-type': 'application/json' },
      body: JSON.stringify({ data: { ...copy.data, [KEYS.progress]: JSON.stringify(record) }, baseVersion: copy.version }),
    })
    const restarted = new Device()
    restarted.texts = new Map(Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)!]))
    account = use(restarted)
    await account.init()
    expect(useProgress().state.xp).toBe(18)
  })
})
