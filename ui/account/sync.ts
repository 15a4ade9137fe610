// One synchronisation of the synchronised keys with the account's copy: read the server's
// snapshot and version, merge, write the merge back against the version it was merged from, and
// start again (three rounds at most) when another device wrote in between. The local side and the
// server are passed in, so the same steps run on the real store and server and in simulations.

import { firstMerge, keepLocalChanges, snapshotsEqual, SYNC_KEYS, threeWayMerge, type Snapshot, type SyncKey } from './syncMerge'

export const SYNC_ROUNDS = 3

/** The server's copy, as the account service keeps it. */
export interface SyncServer {
  get(): Promise<{ version: number; data: Snapshot }>
  /** Resolves to the new version; rejects with `SyncConflict` when `baseVersion` is stale. */
  put(data: Snapshot, baseVersion: number): Promise<number>
}

/** This device's side. */
export interface SyncLocal {
  /** The current texts of the synchronised keys, changes still waiting to be written included. */
  snapshot(): Snapshot
  /** Writes (or removes, for undefined) the texts of the given keys and tells their readers. */
  apply(changes: ReadonlyMap<SyncKey, string | undefined>): void
  /** The last agreed snapshot, or null when there is none (or it cannot be read). */
  base(): Snapshot | null
  /** The server version of the base; 0 when there is none. */
  version(): number
  /** Stores the agreed snapshot, its version and the time of this synchronisation. */
  commit(base: Snapshot, version: number, at: number): void
  /** The last write whose answer never came (kept while the program runs), or null. */
  unconfirmed: UnconfirmedWrite | null
}

/** A write sent to the account whose answer was lost: it may or may not have landed. */
export interface UnconfirmedWrite {
  /** What was sent, and the version it was sent against. */
  sent: Snapshot
  baseVersion: number
  /** This device's texts the sent snapshot was merged from. */
  from: Snapshot
}

export class SyncConflict extends Error {
  constructor() {
    super('the server copy changed since it was read')
    this.name = 'SyncConflict'
  }
}

export type SyncOutcome = { kind: 'done'; changed: boolean } | { kind: 'conflicts' }

/**
 * Runs the rounds. Resolves with whether any local key changed, or with `conflicts` after three
 * rounds lost to other devices; rejects with the server's or the network's failure.
 */
export async function synchronise(local: SyncLocal, server: SyncServer, now: () => number = Date.now): Promise<SyncOutcome> {
  for (let round = 0; round < SYNC_ROUNDS; round++) {
    const { version: serverVersion, data: serverCopy } = await server.get()
    adoptLandedWrite(local, serverVersion, serverCopy, now)
    const mine = local.snapshot()
    const base = local.version() === 0 ? null : (local.base() ?? {})
    // Without a base nothing tells what both sides already share: the account's copy wins for
    // every key and progress is combined. An empty account takes this device's data as it is.
    const merged = base === null ? (serverVersion === 0 ? mine : firstMerge(mine, serverCopy)) : threeWayMerge(mine, serverCopy, base)
    let version = serverVersion
    if (serverVersion === 0 || !snapshotsEqual(merged, serverCopy)) {
      local.unconfirmed = { sent: merged, baseVersion: serverVersion, from: mine }
      try {
        version = await server.put(merged, serverVersion)
      } catch (error) {
        if (error instanceof SyncConflict) {
          local.unconfirmed = null
          continue
        }
        throw error
      }
      local.unconfirmed = null
    }
    // Play goes on while the requests are out: what changed since `mine` was read merges again
    // with the agreed result, so none of it is lost; the next synchronisation sends it.
    const current = local.snapshot()
    const kept = keepLocalChanges(current, merged, mine)
    const changes = new Map<SyncKey, string | undefined>()
    for (const key of SYNC_KEYS) if (current[key] !== kept[key]) changes.set(key, kept[key])
    if (changes.size > 0) local.apply(changes)
    local.commit(merged, version, now())
    return { kind: 'done', changed: changes.size > 0 }
  }
  return { kind: 'conflicts' }
}

// A write whose answer was lost landed when the account holds exactly what it sent, one version
// on. Its merge then already counts this device's changes up to the texts it was merged from:
// those texts become the base, so that they are not counted a second time (XP above all), while
// what the other devices wrote and what this one did since still merge.
function adoptLandedWrite(local: SyncLocal, serverVersion: number, serverCopy: Snapshot, now: () => number): void {
  const write = local.unconfirmed
  if (write === null) return
  local.unconfirmed = null
  if (serverVersion === write.baseVersion + 1 && snapshotsEqual(serverCopy, write.sent)) local.commit(write.from, serverVersion, now())
}
