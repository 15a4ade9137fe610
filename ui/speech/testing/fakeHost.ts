// A stand-in for the native host in unit tests: the bridge object the host's user script would
// define, and a fetch that answers ipc://localhost/<command> as the host's resource commands do.

import { vi } from 'vitest'
import type { Catalog, CatalogEntry, DownloadProgress, InstalledMap } from '../resourceTypes'

export interface CommandCall {
  command: string
  args: Record<string, unknown>
}

export class FakeHost {
  catalog: Catalog = {}
  installed: InstalledMap = {}
  /** Installed files by key (what read_resource returns). */
  files = new Map<string, Uint8Array>()
  /** What a download of a key installs; 100 bytes of zeros when not given. */
  offered = new Map<string, Uint8Array>()
  /** Errors the next downloads of a key fail with. */
  downloadErrors = new Map<string, string>()
  calls: CommandCall[] = []
  catalogFails = false
  /** Other commands (recording, say): the handler's value is the result, a thrown string the error. */
  handlers = new Map<string, (args: Record<string, unknown>) => unknown>()
  /** Downloads wait for this before finishing, so a test can look at them while they run. */
  gate: Promise<void> = Promise.resolve()
  /** A resources_installed call answers the list as it was when called, once this settles (the
   * gate in place at the time of the call). */
  installedGate: Promise<void> = Promise.resolve()
  /** A read_resource call answers what was installed when called, once this settles (the gate in
   * place at the time of the call). */
  readGate: Promise<void> = Promise.resolve()

  private readonly bridge = {
    channels: {} as Record<number, (message: unknown) => void>,
    listeners: {} as Record<string, ((payload: unknown) => void)[]>,
    nextChannel: 1,
    event: (name: string, payload: unknown) => this.bridge.listeners[name]?.forEach((listener) => listener(payload)),
    channel: (id: number, message: unknown) => this.bridge.channels[id]?.(message),
  }

  install(): this {
    window.__TALVINO_HOST__ = this.bridge
    vi.stubGlobal('fetch', (url: string, init?: RequestInit) => this.answer(String(url), init))
    return this
  }

  uninstall(): void {
    delete window.__TALVINO_HOST__
    vi.unstubAllGlobals()
  }

  commands(name: string): CommandCall[] {
    return this.calls.filter((call) => call.command === name)
  }

  openChannels(): number {
    return Object.keys(this.bridge.channels).length
  }

  private async answer(url: string, init?: RequestInit): Promise<Response> {
    const match = /^ipc:\/\/localhost\/(.+)$/.exec(url)
    if (!match) return new Response('not found', { status: 404 })
    const command = decodeURIComponent(match[1]!)
    const args = JSON.parse(String(init?.body ?? '{}')) as Record<string, unknown>
    this.calls.push({ command, args })
    try {
      return await this.run(command, args)
    } catch (error) {
      return new Response(String(error), { status: 400, headers: { 'Content-Type': 'text/plain' } })
    }
  }

  private async run(command: string, args: Record<string, unknown>): Promise<Response> {
    const json = (value: unknown) => new Response(JSON.stringify(value), { headers: { 'Content-Type': 'application/json' } })
    switch (command) {
      case 'resources_installed': {
        const snapshot = structuredClone(this.installed)
        await this.installedGate
        return json(snapshot)
      }
      case 'resources_catalog':
        if (this.catalogFails) throw 'network: HTTP 503'
        return json(this.catalog)
      case 'read_resource': {
        const bytes = this.files.get(String(args.key))
        await this.readGate
        if (!bytes) throw 'not_installed'
        return new Response(new Blob([bytes as BlobPart]), { headers: { 'Content-Type': 'application/octet-stream' } })
      }
      case 'download_resource':
        await this.download(String(args.key), args.entry as CatalogEntry, (args.onProgress as { __channel: number }).__channel)
        return json(null)
      default: {
        const handler = this.handlers.get(command)
        if (!handler) throw 'unknown_command'
        return json((await handler(args)) ?? null)
      }
    }
  }

  private async download(key: string, entry: CatalogEntry, channel: number): Promise<void> {
    const send = (progress: DownloadProgress) => this.bridge.channel(channel, progress)
    send({ downloaded: Math.floor(entry.size / 2), total: entry.size })
    await this.gate
    const failure = this.downloadErrors.get(key)
    if (failure) {
      this.downloadErrors.delete(key)
      throw failure
    }
    send({ downloaded: entry.size, total: entry.size })
    this.files.set(key, this.offered.get(key) ?? new Uint8Array(100))
    this.installed[key] = { version: entry.version, sha256: entry.sha256 }
  }
}

/** A catalogue entry for a key as the reference server writes it. */
export function catalogEntry(key: string, version: number, size: number, minAppVersion: string | null = null): CatalogEntry {
  return { version, size, sha256: 'a'.repeat(64), url: `/api/resources/${key}`, minAppVersion }
}

/** A promise with its resolve function, for holding a fake operation until a test lets it go. */
export function deferred(): { promise: Promise<void>; resolve: () => void } {
  let resolve!: () => void
  const promise = new Promise<void>((done) => (resolve = done))
  return { promise, resolve }
}
