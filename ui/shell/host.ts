// The one module that knows how the interface talks to the native host.
//
// Commands: POST ipc://localhost/<name> with the JSON arguments object. The host answers 200 with
// JSON (or raw bytes as application/octet-stream), or an error status with the error string as
// text/plain. Events and progress-channel messages are pushed by the host, on its main thread, by
// calling window.__TALVINO_HOST__.event(name, payload) and .channel(id, message); the host's user
// script defines that object at document start, and its presence is how we know we run inside.

type Callback = (payload: unknown) => void

interface HostBridge {
  channels: Record<number, Callback>
  listeners: Record<string, Callback[]>
  nextChannel: number
  event(name: string, payload: unknown): void
  channel(id: number, message: unknown): void
}

declare global {
  interface Window {
    __TALVINO_HOST__?: HostBridge
  }
}

function bridge(): HostBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__TALVINO_HOST__
}

export function isNativeHost(): boolean {
  return bridge() !== undefined
}

/** A progress channel: pass it as an argument value, receive the host's messages in order. */
export class Channel<T = unknown> {
  readonly id: number
  onmessage: (message: T) => void = () => {}

  constructor(onmessage?: (message: T) => void) {
    const host = bridge()
    if (!host) throw new Error('native host unavailable')
    if (onmessage) this.onmessage = onmessage
    this.id = host.nextChannel++
    host.channels[this.id] = (message) => this.onmessage(message as T)
  }

  /** Stops delivery; the host may still send, the messages are dropped. */
  close(): void {
    const host = bridge()
    if (host) delete host.channels[this.id]
  }

  toJSON(): { __channel: number } {
    return { __channel: this.id }
  }
}

/** Calls a host command; resolves with its result, rejects with its error string. */
export async function invoke<T = unknown>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  if (!isNativeHost()) throw 'native host unavailable'
  let response: Response
  try {
    response = await fetch(`ipc://localhost/${encodeURIComponent(command)}`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(args),
    })
  } catch (error) {
    throw String(error)
  }
  if (!response.ok) throw await response.text()
  const type = response.headers.get('Content-Type') ?? ''
  if (type.startsWith('application/octet-stream')) return new Uint8Array(await response.arrayBuffer()) as T
  return (await response.json()) as T
}

export interface HostEvent<T> {
  event: string
  payload: T
}

/** Listens to a host event; resolves with the function that stops listening. */
export async function listen<T>(event: string, handler: (e: HostEvent<T>) => void): Promise<() => void> {
  const host = bridge()
  if (!host) return () => {}
  const callback: Callback = (payload) => handler({ event, payload: payload as T })
  ;(host.listeners[event] ??= []).push(callback)
  return () => {
    const list = host.listeners[event]
    if (list) host.listeners[event] = list.filter((c) => c !== callback)
  }
}
