import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { DEVICE_INFO_WARNING, platformFromUserAgent, randomUuid, setSignedInUserSource, useDevice } from './device'
import { runtimeConfig } from './runtimeConfig'

const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/

let pinia: Pinia

function newRun() {
  if (pinia) disposePinia(pinia)
  pinia = createPinia()
  setActivePinia(pinia)
  return useDevice()
}

// A native host whose device_info command answers with the given status and body.
function fakeHost(status: number, body: string) {
  window.__TALVINO_HOST__ = { channels: {}, listeners: {}, nextChannel: 1, event() {}, channel() {} }
  const fetch = vi.fn(async () => new Response(body, { status, headers: { 'Content-Type': status === 200 ? 'application/json' : 'text/plain' } }))
  vi.stubGlobal('fetch', fetch)
  return fetch
}

beforeEach(() => {
  localStorage.clear()
})

afterEach(() => {
  delete window.__TALVINO_HOST__
  runtimeConfig.target = 'desktop'
  setSignedInUserSource(() => null)
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

describe('without a native host', () => {
  it('creates a local identifier once and reuses it in later runs', async () => {
    const first = newRun()
    expect([first.ready, first.device.id]).toEqual([false, ''])
    await first.init()
    expect(first.ready).toBe(true)
    expect(first.device.id).toMatch(UUID_V4)
    expect(first.device.name).toBe('Navigateur')
    expect(localStorage.getItem('talvino.device')).toBe(first.device.id)

    const second = newRun()
    await second.init()
    expect(second.device.id).toBe(first.device.id)
  })

  it('replaces an empty stored identifier', async () => {
    localStorage.setItem('talvino.device', '')
    const holder = newRun()
    await holder.init()
    expect(holder.device.id).toMatch(UUID_V4)
    expect(localStorage.getItem('talvino.device')).toBe(holder.device.id)
  })

  it('uses a fresh identifier for this run when the store fails', async () => {
    vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError')
    })
    const holder = newRun()
    await holder.init()
    expect(holder.ready).toBe(true)
    expect(holder.device.id).toMatch(UUID_V4)
    expect(localStorage.getItem('talvino.device')).toBeNull()
  })

  it.each([
    ['Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15', 'macos'],
    ['Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36', 'windows'],
    ['Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15', 'linux'],
    ['Mozilla/5.0 (X11; CrOS x86_64)', 'linux'],
  ])('takes the platform from "%s"', (userAgent, platform) => {
    expect(platformFromUserAgent(userAgent)).toBe(platform)
  })

  it('loads once however often it is asked', async () => {
    const holder = newRun()
    const getItem = vi.spyOn(localStorage, 'getItem')
    await Promise.all([holder.init(), holder.init()])
    await holder.init()
    expect(getItem.mock.calls.filter(([key]) => key === 'talvino.device')).toHaveLength(1)
  })

  it('makes distinct version-4 identifiers', () => {
    const ids = new Set(Array.from({ length: 50 }, randomUuid))
    expect(ids.size).toBe(50)
    for (const id of ids) expect(id).toMatch(UUID_V4)
  })
})

describe('inside the native host', () => {
  const identity = { id: 'a'.repeat(64), name: 'atelier', platform: 'macos' }

  it('takes the identity the host reports', async () => {
    const fetch = fakeHost(200, JSON.stringify(identity))
    const holder = newRun()
    await holder.init()
    expect(fetch).toHaveBeenCalledWith('ipc://localhost/device_info', expect.objectContaining({ method: 'POST' }))
    expect({ ...holder.device }).toEqual(identity)
    expect(localStorage.getItem('talvino.device')).toBeNull()
  })

  it.each([
    [500, 'ioreg: no IOPlatformUUID'],
    [200, '{"id":42}'],
  ])('warns and falls back to the local identifier when the host answers %s %s', async (status, body) => {
    fakeHost(status, body)
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
    const holder = newRun()
    await holder.init()
    expect(warn).toHaveBeenCalledWith(DEVICE_INFO_WARNING, expect.anything())
    expect(DEVICE_INFO_WARNING).toBe('[talvino] device_info indisponible, identifiant local utilisé')
    expect(holder.device.id).toMatch(UUID_V4)
    expect(holder.device.name).toBe('Navigateur')
    expect(holder.ready).toBe(true)
  })
})

describe('in the web build', () => {
  it('names the signed-in learner first', async () => {
    runtimeConfig.target = 'web'
    setSignedInUserSource(() => ({ id: 'u-17' }))
    fakeHost(200, JSON.stringify({ id: 'x', name: 'y', platform: 'macos' }))
    const holder = newRun()
    await holder.init()
    expect({ ...holder.device }).toEqual({ id: 'web-u-17', name: 'Talvino Web', platform: 'web' })
  })

  it('uses the local identifier while nobody is signed in', async () => {
    runtimeConfig.target = 'web'
    const holder = newRun()
    await holder.init()
    expect(holder.device.id).toMatch(UUID_V4)
  })

  it('ignores the signed-in learner in the desktop build', async () => {
    setSignedInUserSource(() => ({ id: 'u-17' }))
    const holder = newRun()
    await holder.init()
    expect(holder.device.id).toMatch(UUID_V4)
  })
})
