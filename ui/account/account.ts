// The account store: who is signed in, the requests to the account service, and the
// synchronisation of the synchronised keys with the account's copy (its triggers, its status, and
// the bookkeeping of the last agreed snapshot).

import { defineStore } from 'pinia'
import { computed, ref, watch } from 'vue'
import { setAccountHooks } from '../shell/accountHooks'
import { setSignedInUserSource } from '../shell/device'
import { KEYS } from '../shell/keys'
import { TERMS_VERSION } from '../shell/legal'
import { currentLocale } from '../shell/locale'
import { flushPersisted, reloadPersisted, storeWriteFailure, usePersisted, type Serializer } from '../shell/persisted'
import { isFeatureReleased } from '../shell/release'
import { runtimeConfig } from '../shell/runtimeConfig'
import { compactJsonText } from '../shell/storeSize'
import { useProgress } from '../progress/progress'
import { AccountError, createAccountApi, type AccountApi } from './accountApi'
import { useLists } from './lists'
import { SyncConflict, synchronise, type SyncLocal, type SyncServer } from './sync'
import { cleanSnapshot, snapshotsEqual, SYNC_KEYS, type Snapshot, type SyncKey } from './syncMerge'

/** How long start-up waits for its synchronisation. */
export const STARTUP_SYNC_WAIT_MS = 6000
/** How often the store is compared with the last agreed snapshot. */
export const SYNC_CHECK_MS = 30_000
/** The web build's first question to the server. */
export const ME_TIMEOUT_MS = 8000

/** The user record of the server; `id` and `email` are read. */
export interface AccountUser {
  id: string | number
  email: string
  [field: string]: unknown
}

interface SignedInReply {
  user: AccountUser
  token: string
}

export interface RegisterExtras {
  noFollowUpEmails?: boolean
}

// The key holding whose account the stored base belongs to: a learner who signs out and in again
// on this device merges against it rather than adding the account's history to itself.
export const SYNC_OWNER_KEY = 'talvino.sync.user'

const userSerializer: Serializer<AccountUser | null> = {
  read: (text) => {
    const value: unknown = JSON.parse(text)
    const user = value as AccountUser
    return typeof value === 'object' && value !== null && typeof user.email === 'string' ? user : null
  },
  write: (value) => JSON.stringify(value),
}

const textOrNull: Serializer<string | null> = { read: (text) => text, write: (value) => String(value) }

function storage(): Storage | null {
  try {
    return typeof window === 'undefined' ? null : window.localStorage
  } catch {
    return null
  }
}

function readText(key: string): string | null {
  try {
    return storage()?.getItem(key) ?? null
  } catch {
    return null
  }
}

function writeText(key: string, text: string | null): void {
  try {
    if (text === null) storage()?.removeItem(key)
    else storage()?.setItem(key, text)
  } catch (error) {
    // A refused write (the quota reached) is shown to the learner like any other store's.
    console.error(`[talvino] key-value store failure on "${key}"`, error)
    if (!storeWriteFailure.value) storeWriteFailure.value = { key, error }
  }
}

function parseJson(text: string): { ok: true; value: unknown } | { ok: false } {
  try {
    return { ok: true, value: JSON.parse(text) }
  } catch {
    return { ok: false }
  }
}

/** This device's side of the synchronisation: the key-value store and the stores built on it. */
export function storeSyncLocal(owner: () => string | null): SyncLocal {
  return {
    snapshot() {
      // A change made in this task may still be waiting to be written.
      flushPersisted()
      const snapshot: Snapshot = {}
      for (const key of SYNC_KEYS) {
        const text = readText(key)
        if (text !== null) snapshot[key] = text
      }
      return snapshot
    },
    apply(changes: ReadonlyMap<SyncKey, string | undefined>) {
      for (const [key, text] of changes) {
        // The progress record and the lists change through their stores, which check what they
        // take; any other key (or a text they could not read) is written as it is and its open
        // readers are told.
        const parsed = text === undefined ? null : parseJson(text)
        if (key === KEYS.progress && parsed?.ok && typeof parsed.value === 'object' && parsed.value !== null && !Array.isArray(parsed.value)) {
          useProgress().adopt(parsed.value)
        } else if (key === KEYS.lists && parsed?.ok && Array.isArray(parsed.value)) {
          useLists().adopt(parsed.value)
        } else {
          writeText(key, text ?? null)
          reloadPersisted(key)
        }
      }
      flushPersisted()
    },
    base() {
      const text = readText(KEYS.syncBase)
      if (text === null) return null
      const parsed = parseJson(text)
      return parsed.ok && typeof parsed.value === 'object' && parsed.value !== null ? cleanSnapshot(parsed.value) : null
    },
    version() {
      const version = Number(readText(KEYS.syncVersion) ?? '0')
      return Number.isFinite(version) && version > 0 ? version : 0
    },
    commit(base, version, at) {
      // The base holds the progress record again: written at one byte per character whatever the
      // learner's lists contain, so that both fit in the store's quota.
      writeText(KEYS.syncBase, compactJsonText(base))
      writeText(KEYS.syncVersion, String(version))
      writeText(KEYS.syncAt, String(at))
      writeText(SYNC_OWNER_KEY, owner())
      reloadPersisted(KEYS.syncAt)
    },
    unconfirmed: null,
  }
}

/** The account's copy on the server. */
export function serverSync(api: AccountApi): SyncServer {
  return {
    async get() {
      const reply = await api<{ version?: unknown; data?: unknown }>({ method: 'GET', path: '/api/sync' })
      const version = typeof reply?.version === 'number' && reply.version > 0 ? reply.version : 0
      return { version, data: cleanSnapshot(reply?.data) }
    },
    async put(data, baseVersion) {
      try {
        const reply = await api<{ version?: unknown }>({ method: 'PUT', path: '/api/sync', body: { data, baseVersion } })
        if (typeof reply?.version !== 'number') throw new AccountError('SERVER', 200)
        return reply.version
      } catch (error) {
        if (error instanceof AccountError && error.status === 409) throw new SyncConflict()
        throw error
      }
    },
  }
}

export const useAccount = defineStore('account', () => {
  const user = usePersisted<AccountUser | null>(KEYS.accountUser, null, { serializer: userSerializer })
  const token = usePersisted<string | null>(KEYS.accountToken, null, { serializer: textOrNull })
  const syncedAt = usePersisted<string | null>(KEYS.syncAt, null, { serializer: textOrNull })

  const web = runtimeConfig.target === 'web'
  /** The account exists in this release. */
  const available = computed(() => web || isFeatureReleased('compte'))
  /** Accounts are enabled on the server. */
  const enabled = ref(true)
  /** `init` has finished. */
  const ready = ref(false)
  const syncing = ref(false)
  const syncError = ref(false)
  const signedIn = computed(() => user.value !== null)
  /** Time of the last successful synchronisation, or null. */
  const lastSync = computed(() => {
    const at = Number(syncedAt.value)
    return syncedAt.value !== null && Number.isFinite(at) ? at : null
  })

  const api = createAccountApi({ baseUrl: runtimeConfig.webUrl, target: runtimeConfig.target, token: () => token.value })
  const local = storeSyncLocal(() => (user.value ? String(user.value.id) : null))
  const server = serverSync(api)

  function resetSyncBookkeeping(): void {
    writeText(KEYS.syncVersion, '0')
    writeText(KEYS.syncBase, null)
    writeText(SYNC_OWNER_KEY, null)
  }

  /** Forgets the session on this device; progress, lists and settings stay. */
  function signOutLocally(): void {
    user.value = null
    token.value = null
  }

  let running: Promise<boolean> | null = null

  /** One synchronisation; true when it changed a local key. Never rejects. */
  function syncNow(options: { first?: boolean } = {}): Promise<boolean> {
    if (running) return running
    if (!user.value) return Promise.resolve(false)
    // A first synchronisation merges without a base: sign-in has already removed any base that
    // is not this user's own, so the stored bookkeeping says which merge applies.
    void options.first
    syncing.value = true
    running = (async () => {
      try {
        const outcome = await synchronise(local, server)
        if (outcome.kind === 'conflicts') return false
        syncError.value = false
        return outcome.changed
      } catch (error) {
        syncError.value = true
        if (error instanceof AccountError && error.status === 401) signOutLocally()
        return false
      } finally {
        syncing.value = false
        running = null
      }
    })()
    return running
  }

  async function signIn(reply: SignedInReply): Promise<void> {
    if (!reply?.user || typeof reply.token !== 'string') throw new AccountError('SERVER', 200)
    const sameOwner = readText(SYNC_OWNER_KEY) === String(reply.user.id) && local.version() !== 0 && local.base() !== null
    if (!sameOwner || web) resetSyncBookkeeping()
    // The web site's session is its HttpOnly cookie; a token in the page's storage would only be
    // something for a script to steal.
    token.value = web ? null : reply.token
    user.value = reply.user
    await syncNow({ first: true })
  }

  async function login(email: string, password: string): Promise<void> {
    await signIn(await api<SignedInReply>({ method: 'POST', path: '/api/auth/login', body: { email, password } }))
  }

  async function register(email: string, password: string, locale: string, extras: RegisterExtras = {}): Promise<void> {
    const body = { email, password, locale, acceptTerms: true, termsVersion: TERMS_VERSION, noFollowUpEmails: extras.noFollowUpEmails === true }
    await signIn(await api<SignedInReply>({ method: 'POST', path: '/api/auth/register', body }))
  }

  async function forgot(email: string): Promise<void> {
    await api({ method: 'POST', path: '/api/auth/forgot', body: { email } })
  }

  async function resetPassword(resetToken: string, password: string): Promise<void> {
    await signIn(await api<SignedInReply>({ method: 'POST', path: '/api/auth/reset', body: { token: resetToken, password } }))
  }

  function forgetSynchronisedData(): void {
    // The web build leaves nothing of the learner in a browser once they sign out.
    for (const key of SYNC_KEYS) writeText(key, null)
    resetSyncBookkeeping()
    if (typeof location !== 'undefined') location.reload()
  }

  async function logout(): Promise<void> {
    await syncNow()
    try {
      await api({ method: 'POST', path: '/api/auth/logout' })
    } catch {
      // The session ends on this device whatever the server says.
    }
    signOutLocally()
    // The base stays, marked as this user's: signing in again here merges against it.
    if (web) forgetSynchronisedData()
  }

  async function deleteAccount(password: string): Promise<void> {
    await api({ method: 'DELETE', path: '/api/auth/account', body: { password } })
    signOutLocally()
    resetSyncBookkeeping()
    if (web) forgetSynchronisedData()
  }

  /** Tells the server the interface language; only when signed in, failures ignored. */
  async function setLocale(locale: string): Promise<void> {
    if (!user.value) return
    try {
      await api({ method: 'PUT', path: '/api/auth/locale', body: { locale } })
    } catch {
      // The next change tries again.
    }
  }

  /** Whether the store still holds what was last agreed with the account. */
  function differsFromBase(): boolean {
    const base = local.base()
    return base === null || !snapshotsEqual(local.snapshot(), base)
  }

  const stops: Array<() => void> = []

  function installTriggers(): void {
    const timer = setInterval(() => {
      if (user.value && !running && differsFromBase()) void syncNow()
    }, SYNC_CHECK_MS)
    stops.push(() => clearInterval(timer))
    if (typeof document !== 'undefined') {
      const onVisibility = () => void syncNow()
      document.addEventListener('visibilitychange', onVisibility)
      stops.push(() => document.removeEventListener('visibilitychange', onVisibility))
    }
    stops.push(watch(currentLocale, (locale) => void setLocale(locale)))
  }

  let initialised: Promise<void> | null = null

  /** Start-up: restores the session, synchronises once (waiting at most 6 s). Never rejects. */
  function init(): Promise<void> {
    initialised ??= (async () => {
      try {
        if (!available.value) {
          enabled.value = false
          return
        }
        if (web) {
          try {
            const me = await api<{ accounts?: unknown; user?: unknown }>({ method: 'GET', path: '/api/auth/me', timeoutMs: ME_TIMEOUT_MS })
            enabled.value = me?.accounts === true
            user.value = userSerializer.read(JSON.stringify(me?.user ?? null))
          } catch {
            // Unreachable: the learner stays as they were.
          }
        }
        if (user.value) {
          let timer: ReturnType<typeof setTimeout> | undefined
          const waited = new Promise<void>((resolve) => (timer = setTimeout(resolve, STARTUP_SYNC_WAIT_MS)))
          await Promise.race([syncNow().then(() => undefined), waited])
          clearTimeout(timer)
        }
        installTriggers()
      } catch (error) {
        console.warn('[talvino] account initialisation failed', error)
      } finally {
        ready.value = true
      }
    })()
    return initialised
  }

  /** Stops the timers and listeners (the application or a test goes away). */
  function stop(): void {
    for (const stopOne of stops.splice(0)) stopOne()
  }

  return {
    user: user as Readonly<typeof user>, available, enabled, ready, syncing, syncError, lastSync, signedIn,
    init, stop, syncNow, login, register, forgot, resetPassword, logout, deleteAccount, setLocale, differsFromBase,
  }
})

/** Tells the shell and the device identity about the account. */
export function installAccount(): void {
  setAccountHooks({
    init: () => useAccount().init(),
    available: () => useAccount().available,
    signInRequired: () => {
      const account = useAccount()
      return runtimeConfig.target === 'web' && account.enabled && !account.signedIn
    },
    signedInEmail: () => useAccount().user?.email ?? null,
    signedInUserId: () => {
      const user = useAccount().user
      return user ? String(user.id) : null
    },
  })
  setSignedInUserSource(() => {
    const user = useAccount().user
    return user ? { id: String(user.id) } : null
  })
}
