import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { PING_MS, PresenceConnection, presenceAddress, retryDelay, type PresenceSnapshot, type SocketLike } from './presence'

class FakeSocket implements SocketLike {
  onopen: (() => void) | null = null
  onclose: (() => void) | null = null
  sent: string[] = []
  closed = false
  constructor(readonly address: string) {}
  send(text: string) {
    this.sent.push(text)
  }
  close() {
    this.closed = true
    this.onclose?.()
  }
}

const device = { id: 'dev-1', name: 'Desk', platform: 'linux' }
let snapshot: PresenceSnapshot
let sockets: FakeSocket[]
let presence: PresenceConnection

beforeEach(() => {
  vi.useFakeTimers()
  snapshot = { granted: true, withCountry: true, device, user: null }
  sockets = []
  presence = new PresenceConnection('http://127.0.0.1:8787', () => snapshot, (address) => {
    const socket = new FakeSocket(address)
    sockets.push(socket)
    return socket
  })
})

afterEach(() => {
  presence.stop()
  vi.useRealTimers()
})

describe('the presence address', () => {
  it.each([
    ['https://api.example.org', { granted: true, withCountry: true, device, user: { id: '42', email: 'a@b.c' } }, 'wss://api.example.org/ws/presence?consent=1&app=talvino&device=dev-1&name=Desk&platform=linux&account=42&email=a%40b.c&geo=1'],
    ['http://127.0.0.1:8787', { granted: true, withCountry: false, device: { id: 'x', name: '', platform: 'web' }, user: null }, 'ws://127.0.0.1:8787/ws/presence?consent=1&app=talvino&device=x&platform=web'],
  ] as const)('for %s carries only the values it has', (base, state, address) => {
    expect(presenceAddress(base, state)).toBe(address)
  })
})

describe('the presence connection', () => {
  it('retries after 2, 4, 8, 16, 32 s, then every minute while the service is unreachable', () => {
    const waits: number[] = []
    presence.connect()
    for (let attempt = 0; attempt < 8; attempt++) {
      const count = sockets.length
      sockets.at(-1)!.close()
      let waited = 0
      while (sockets.length === count) {
        vi.advanceTimersByTime(1000)
        waited += 1000
      }
      waits.push(waited / 1000)
    }
    expect(waits).toEqual([2, 4, 8, 16, 32, 60, 60, 60])
    expect([0, 1, 5, 6].map(retryDelay)).toEqual([2000, 4000, 60000, 60000])
  })

  it('pings every 25 s once open, and counts again from 2 s after a success', () => {
    presence.connect()
    sockets[0]!.close()
    vi.advanceTimersByTime(2000)
    sockets[1]!.close()
    vi.advanceTimersByTime(4000)
    sockets[2]!.onopen?.()
    vi.advanceTimersByTime(PING_MS * 2)
    expect(sockets[2]!.sent).toEqual(['{"type":"ping"}', '{"type":"ping"}'])
    sockets[2]!.close()
    vi.advanceTimersByTime(1999)
    expect(sockets).toHaveLength(3)
    vi.advanceTimersByTime(1)
    expect(sockets).toHaveLength(4)
  })

  it('never connects without consent or before the device is known, and stops retrying on refusal', () => {
    snapshot = { ...snapshot, granted: false }
    presence.connect()
    snapshot = { ...snapshot, granted: true, device: { ...device, id: '' } }
    presence.connect()
    expect(sockets).toHaveLength(0)
    snapshot = { ...snapshot, device }
    presence.connect()
    snapshot = { ...snapshot, granted: false }
    sockets[0]!.close()
    vi.advanceTimersByTime(120_000)
    expect(sockets).toHaveLength(1)
  })

  it('renews with the new parameters when the user signs in', () => {
    presence.connect()
    sockets[0]!.onopen?.()
    snapshot = { ...snapshot, user: { id: '7', email: 'me@x.org' } }
    presence.renew()
    expect(sockets[0]!.closed).toBe(true)
    vi.advanceTimersByTime(2000)
    expect(sockets[1]!.address).toContain('account=7')
  })

  it('closes on unload and reconnects at once when the window comes back without a connection', () => {
    presence.connect()
    sockets[0]!.close()
    presence.wake()
    expect(sockets).toHaveLength(2)
    presence.stop()
    expect(sockets[1]!.closed).toBe(true)
    vi.advanceTimersByTime(120_000)
    expect(sockets).toHaveLength(2)
  })
})
