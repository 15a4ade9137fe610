import { afterEach, describe, expect, it, vi } from 'vitest'
import { openExternal } from './navigation'

afterEach(() => {
  delete window.__TALVINO_HOST__
  vi.restoreAllMocks()
  vi.unstubAllGlobals()
})

function fakeHost() {
  window.__TALVINO_HOST__ = { channels: {}, listeners: {}, nextChannel: 1, event() {}, channel() {} }
  const fetch = vi.fn(async () => new Response('null', { headers: { 'Content-Type': 'application/json' } }))
  vi.stubGlobal('fetch', fetch)
  return fetch
}

describe('openExternal', () => {
  it('asks the native host to open the address in the system browser', async () => {
    const fetch = fakeHost()
    await openExternal('https://talvino.app/notes?v=2')
    expect(fetch).toHaveBeenCalledOnce()
    const [url, init] = fetch.mock.calls[0] as unknown as [string, RequestInit]
    expect(url).toBe(`ipc://localhost/${encodeURIComponent('plugin:opener|open_url')}`)
    expect(JSON.parse(init.body as string)).toEqual({ url: 'https://talvino.app/notes?v=2' })
  })

  it('opens a new browser tab in the web build', async () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null)
    await openExternal('mailto:contact@talvino.app')
    expect(open).toHaveBeenCalledWith('mailto:contact@talvino.app', '_blank', 'noopener,noreferrer')
  })

  it.each(['file:///etc/passwd', 'javascript:alert(1)', 'not an address'])('refuses %s', async (address) => {
    const fetch = fakeHost()
    vi.spyOn(console, 'warn').mockImplementation(() => {})
    await openExternal(address)
    expect(fetch).not.toHaveBeenCalled()
  })
})
