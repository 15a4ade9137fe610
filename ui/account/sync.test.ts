// The synchronisation rounds over simulated devices and one simulated server copy: requests are
// held until the simulation lets them through, so rounds interleave and conflict in random order.

import { describe, expect, it } from 'vitest'
import { emptyProgress, type ProgressRecord } from '../progress/record'
import { SyncConflict, synchronise, type SyncLocal, type SyncServer, type UnconfirmedWrite } from './sync'
import { SYNC_KEYS, type Snapshot, type SyncKey } from './syncMerge'

// A small seeded generator, so a failing run can be replayed.
function random(seed: number): () => number {
  let state = seed >>> 0
  return () => {
    state = (state + 0x6d2b79f5) >>> 0
    let t = state
    t = Math.imul(t ^ (t >>> 15), t | 1)
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61)
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296
  }
}

// Lets every promise that can move on do so.
function settle(): Promise<void> {
  return new Promise((resolve) => setImmediate(resolve))
}

class ServerCopy {
  version = 0
  data: Snapshot = {}
  gets = 0
  puts = 0
  conflicts = 0
  /** Requests waiting for the simulation to let them through. */
  held: Array<() => void> = []
  hold = false

  private later<T>(work: () => T): Promise<T> {
    if (!this.hold) return Promise.resolve().then(work)
    return new Promise<T>((resolve, reject) => {
      this.held.push(() => {
        try {
          resolve(work())
        } catch (error) {
          reject(error)
        }
      })
    })
  }

  client(): SyncServer {
    return {
      get: () => this.later(() => {
        this.gets++
        return { version: this.version, data: { ...this.data } }
      }),
      put: (data, baseVersion) => this.later(() => {
        this.puts++
        if (baseVersion !== this.version) {
          this.conflicts++
          throw new SyncConflict()
        }
        this.version++
        this.data = { ...data }
        return this.version
      }),
    }
  }
}

class Device implements SyncLocal {
  texts = new Map<SyncKey, string>()
  stored: { base: Snapshot; version: number } | null = null
  unconfirmed: UnconfirmedWrite | null = null
  earned = 0
  earnedByDay: Record<string, number> = {}

  snapshot(): Snapshot {
    return Object.fromEntries(this.texts) as Snapshot
  }
  apply(changes: ReadonlyMap<SyncKey, string | undefined>): void {
    for (const [key, text] of changes) {
      if (text === undefined) this.texts.delete(key)
      else this.texts.set(key, text)
    }
  }
  base(): Snapshot | null {
    return this.stored ? this.stored.base : null
  }
  version(): number {
    return this.stored?.version ?? 0
  }
  commit(base: Snapshot, version: number): void {
    this.stored = { base, version }
  }

  private progress(): ProgressRecord {
    const text = this.texts.get('talvino.progress')
    return text ? (JSON.parse(text) as ProgressRecord) : emptyProgress()
  }
  private setProgress(record: ProgressRecord): void {
    this.texts.set('talvino.progress', JSON.stringify(record))
  }
  earn(amount: number, day: string): void {
    const record = this.progress()
    record.xp += amount
    record.xpByDay[day] = (record.xpByDay[day] ?? 0) + amount
    if (day >= record.lastDay) record.lastDay = day
    this.setProgress(record)
    this.earned += amount
    this.earnedByDay[day] = (this.earnedByDay[day] ?? 0) + amount
  }
  answer(word: string, due: number): void {
    const record = this.progress()
    const old = record.words[word]
    record.words[word] = { box: 1, due, seen: (old?.seen ?? 0) + 1, correct: 0 }
    this.setProgress(record)
  }
  finish(at: number): void {
    const record = this.progress()
    record.sessions = [{ game: 'cartes', lang: 'en', score: 1, total: 1, xp: 0, at }, ...record.sessions]
    this.setProgress(record)
  }
}

describe('one synchronisation', () => {
  it('an empty account takes the device\'s data with base version 0, which becomes the base', async () => {
    const server = new ServerCopy()
    const device = new Device()
    device.texts.set('talvino.goal', '50')
    device.earn(30, '2026-12-15')
    expect(await synchronise(device, server.client())).toEqual({ kind: 'done', changed: false })
    expect(server.version).toBe(1)
    expect(server.data).toEqual(device.snapshot())
    expect(device.stored).toEqual({ base: device.snapshot(), version: 1 })
  })

  it('nothing changed anywhere: one GET, no PUT, nothing changed', async () => {
    const server = new ServerCopy()
    const device = new Device()
    device.texts.set('talvino.goal', '50')
    await synchronise(device, server.client())
    server.gets = server.puts = 0
    expect(await synchronise(device, server.client())).toEqual({ kind: 'done', changed: false })
    expect([server.gets, server.puts]).toEqual([1, 0])
  })

  it('a new empty device takes every key from the account', async () => {
    const server = new ServerCopy()
    server.version = 4
    server.data = { 'talvino.goal': '100', 'talvino.lists': '[]', 'talvino.progress': JSON.stringify({ ...emptyProgress(), xp: 40 }) }
    const device = new Device()
    expect(await synchronise(device, server.client())).toEqual({ kind: 'done', changed: true })
    expect(device.snapshot()).toEqual(server.data)
    expect(server.version).toBe(4)
  })

  it('two devices writing at once: one PUT is refused and its next round succeeds', async () => {
    const server = new ServerCopy()
    const [a, b] = [new Device(), new Device()]
    await synchronise(a, server.client())
    await synchronise(b, server.client())
    a.earn(10, 'd1')
    b.earn(20, 'd1')
    server.hold = true
    const first = synchronise(a, server.client())
    const second = synchronise(b, server.client())
    const step = async () => {
      server.held.shift()?.()
      await settle()
    }
    await step() // a's GET
    await step() // b's GET
    await step() // a's PUT: accepted
    await step() // b's PUT: refused
    while (server.held.length > 0) await step()
    expect(await first).toEqual({ kind: 'done', changed: false })
    expect(await second).toEqual({ kind: 'done', changed: true })
    expect(JSON.parse(b.texts.get('talvino.progress')!).xp).toBe(30)
  })

  it('gives up after three lost rounds', async () => {
    const server = new ServerCopy()
    const device = new Device()
    const client = server.client()
    const losing: SyncServer = { get: client.get, put: () => Promise.reject(new SyncConflict()) }
    expect(await synchronise(device, losing)).toEqual({ kind: 'conflicts' })
    expect(server.gets).toBe(3)
    expect(device.stored).toBeNull()
  })

  it('XP earned while the requests are out is kept and sent next time', async () => {
    const server = new ServerCopy()
    const [a, b] = [new Device(), new Device()]
    await synchronise(a, server.client())
    await synchronise(b, server.client())
    b.earn(50, 'd1')
    await synchronise(b, server.client())
    a.earn(5, 'd1')
    server.hold = true
    const running = synchronise(a, server.client())
    server.held.shift()!() // the GET answers; the merge goes out with a PUT
    await settle()
    expect(server.held).toHaveLength(1)
    a.earn(7, 'd1') // earned before the merge is written back
    while (server.held.length > 0) {
      server.held.shift()!()
      await settle()
    }
    await running
    server.hold = false
    expect(JSON.parse(a.texts.get('talvino.progress')!).xp).toBe(62)
    await synchronise(a, server.client())
    expect(JSON.parse(server.data['talvino.progress']!).xp).toBe(62)
  })

  // The PUT lands but its answer is lost: the next synchronisation must not count the device's
  // XP a second time.
  describe('a write whose answer was lost', () => {
    const xp = (text: string | undefined) => (JSON.parse(text!) as ProgressRecord).xp
    async function lostAnswer(server: ServerCopy, device: Device): Promise<void> {
      const client = server.client()
      const losing: SyncServer = {
        get: client.get,
        put: async (data, baseVersion) => {
          await client.put(data, baseVersion)
          throw new Error('the connection dropped before the answer')
        },
      }
      await expect(synchronise(device, losing)).rejects.toThrow('the connection dropped')
    }

    const cases: Array<{ name: string; meanwhile: (server: ServerCopy, a: Device, b: Device) => Promise<void>; a: number; server: number }> = [
      { name: 'nothing else happened', meanwhile: async () => {}, a: 70, server: 70 },
      { name: 'the device earned more', meanwhile: async (_server, a) => a.earn(4, 'd2'), a: 74, server: 74 },
    ]
    it.each(cases)('$name', async ({ meanwhile, a: expectedOnA, server: expectedOnServer }) => {
      const server = new ServerCopy()
      const [a, b] = [new Device(), new Device()]
      b.earn(50, 'd1')
      await synchronise(b, server.client())
      await synchronise(a, server.client())
      a.earn(20, 'd1')
      await lostAnswer(server, a)
      expect(xp(server.data['talvino.progress'])).toBe(70)
      await meanwhile(server, a, b)
      expect(await synchronise(a, server.client())).toMatchObject({ kind: 'done' })
      expect(xp(a.texts.get('talvino.progress'))).toBe(expectedOnA)
      expect(xp(server.data['talvino.progress'])).toBe(expectedOnServer)
    })
  })
})

describe('many devices in random order', () => {
  it('end with one snapshot, every XP counted once and every session kept once', async () => {
    let conflicts = 0
    for (let seed = 1; seed <= 60; seed++) {
      const next = random(seed)
      const server = new ServerCopy()
      server.hold = true
      const devices = Array.from({ length: 2 + Math.floor(next() * 3) }, () => new Device())
      const running = new Map<Device, Promise<unknown>>()
      let sessionAt = 1000
      const finished = new Set<number>()
      const days = ['2026-12-13', '2026-12-14', '2026-12-15']
      for (let step = 0; step < 60; step++) {
        const device = devices[Math.floor(next() * devices.length)]
        const roll = next()
        if (roll < 0.25) device.earn(1 + Math.floor(next() * 20), days[Math.floor(next() * days.length)])
        else if (roll < 0.4) device.answer(`en:w${Math.floor(next() * 5)}`, Math.floor(next() * 1000))
        else if (roll < 0.5) {
          if (finished.size < 90) {
            device.finish(sessionAt)
            finished.add(sessionAt++)
          }
        } else if (roll < 0.6) device.texts.set(SYNC_KEYS[5 + Math.floor(next() * 8)], String(Math.floor(next() * 3)))
        else if (roll < 0.75) {
          if (!running.has(device)) {
            const sync = synchronise(device, server.client()).catch(() => undefined).finally(() => running.delete(device))
            running.set(device, sync)
          }
        } else if (server.held.length > 0) {
          const index = Math.floor(next() * server.held.length)
          server.held.splice(index, 1)[0]()
        }
        await settle()
      }
      // Let everything in flight finish, then synchronise one device at a time until quiet.
      server.hold = false
      for (const held of server.held.splice(0)) held()
      await Promise.all(running.values())
      for (let pass = 0; pass < 3; pass++) for (const device of devices) await synchronise(device, server.client())

      const expected = devices.reduce((sum, device) => sum + device.earned, 0)
      for (const device of devices) expect(device.snapshot(), `seed ${seed}`).toEqual(server.data)
      const record = server.data['talvino.progress'] ? (JSON.parse(server.data['talvino.progress']) as ProgressRecord) : emptyProgress()
      expect(record.xp, `seed ${seed}`).toBe(expected)
      for (const day of days) {
        const earned = devices.reduce((sum, device) => sum + (device.earnedByDay[day] ?? 0), 0)
        expect(record.xpByDay[day] ?? 0, `seed ${seed} ${day}`).toBe(earned)
      }
      expect(record.sessions.map((s) => s.at).sort(), `seed ${seed}`).toEqual([...finished].sort())
      conflicts += server.conflicts
    }
    // The simulation is only worth something if devices really got in each other's way.
    expect(conflicts).toBeGreaterThan(20)
  })
})
