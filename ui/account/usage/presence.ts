// The live presence connection while the application is open, only with the learner's consent:
// a WebSocket to the publisher's service that pings every 25 seconds and comes back after a
// failure with a growing pause (2, 4, 8, 16, 32 s, then every minute).

import { APP_ID } from './publisherRequest'

export const PING_MS = 25_000
const FIRST_RETRY_MS = 2000
const LONGEST_RETRY_MS = 60_000

export interface PresenceSnapshot {
  granted: boolean
  withCountry: boolean
  device: { id: string; name: string; platform: string }
  user: { id: string; email: string } | null
}

/** The pause before the next attempt after `retries` attempts in a row have failed. */
export function retryDelay(retries: number): number {
  return Math.min(LONGEST_RETRY_MS, FIRST_RETRY_MS * 2 ** retries)
}

/** The service address with the parameters that have a value; the web scheme becomes the
 * matching WebSocket scheme. */
export function presenceAddress(servicesBaseUrl: string, snapshot: PresenceSnapshot): string {
  const address = new URL('/ws/presence', servicesBaseUrl)
  address.protocol = address.protocol === 'https:' ? 'wss:' : 'ws:'
  const parameters: [string, string | undefined][] = [
    ['consent', '1'],
    ['app', APP_ID],
    ['device', snapshot.device.id],
    ['name', snapshot.device.name],
    ['platform', snapshot.device.platform],
    ['account', snapshot.user?.id],
    ['email', snapshot.user?.email],
    ['geo', snapshot.withCountry ? '1' : undefined],
  ]
  for (const [name, value] of parameters) if (value) address.searchParams.set(name, value)
  return address.toString()
}

export interface SocketLike {
  onopen: (() => void) | null
  onclose: (() => void) | null
  send(text: string): void
  close(): void
}

export class PresenceConnection {
  private socket: SocketLike | null = null
  private retries = 0
  private ping: ReturnType<typeof setInterval> | undefined
  private retry: ReturnType<typeof setTimeout> | undefined
  private stopped = false

  constructor(
    private readonly servicesBaseUrl: string,
    private readonly snapshot: () => PresenceSnapshot,
    private readonly openSocket: (address: string) => SocketLike,
  ) {}

  /** Connects when consent is granted, the device is known and nothing is connected. */
  connect(): void {
    clearTimeout(this.retry)
    this.retry = undefined
    const current = this.snapshot()
    if (this.stopped || this.socket || !current.granted || !current.device.id) return
    let socket: SocketLike
    try {
      socket = this.openSocket(presenceAddress(this.servicesBaseUrl, current))
    } catch {
      this.scheduleRetry()
      return
    }
    this.socket = socket
    socket.onopen = () => {
      this.retries = 0
      clearInterval(this.ping)
      this.ping = setInterval(() => socket.send(JSON.stringify({ type: 'ping' })), PING_MS)
    }
    socket.onclose = () => {
      if (this.socket !== socket) return
      this.socket = null
      clearInterval(this.ping)
      this.scheduleRetry()
    }
  }

  /** Consent, the device or the user changed: start counting again and connect afresh. */
  renew(): void {
    this.retries = 0
    if (this.socket) this.socket.close()
    else this.connect()
  }

  /** The window came back into view: connect at once if nothing is connected. */
  wake(): void {
    if (this.socket) return
    this.retries = 0
    this.connect()
  }

  /** The page is going away. */
  stop(): void {
    this.stopped = true
    clearTimeout(this.retry)
    clearInterval(this.ping)
    const socket = this.socket
    this.socket = null
    socket?.close()
  }

  private scheduleRetry(): void {
    if (this.stopped || !this.snapshot().granted) return
    clearTimeout(this.retry)
    this.retry = setTimeout(() => this.connect(), retryDelay(this.retries))
    this.retries += 1
  }
}
