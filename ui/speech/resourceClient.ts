// The interface's side of the downloadable resources (voice packs, speech model): what the
// server offers, what is installed, downloads with progress and their failures, and reading
// installed files back. Inside the native host the host's commands do the work; in the web build
// the page downloads into the browser's cache itself.

import { defineStore } from 'pinia'
import { ref } from 'vue'
import { isNativeHost } from '../shell/host'
import { runtimeConfig } from '../shell/runtimeConfig'
import { compareVersions } from '../shell/version'
import { nativeResourceBackend } from './nativeResources'
import type { Catalog, CatalogEntry, DownloadProgress, InstalledMap, ResourceBackend } from './resourceTypes'
import { webResourceBackend } from './webResources'

function chooseBackend(): ResourceBackend | null {
  if (isNativeHost()) return nativeResourceBackend()
  if (runtimeConfig.target === 'web') return webResourceBackend()
  return null
}

function failureText(error: unknown): string {
  if (typeof error === 'string') return error
  if (error instanceof Error) return error.message
  return String(error)
}

export const useResourceClient = defineStore('resources', () => {
  const backend = chooseBackend()
  /** Resources can be downloaded here (native host or web build). */
  const available = backend !== null
  /** The installed list has been read. */
  const ready = ref(!available)
  /** The offered resources by key; null until loaded. */
  const catalog = ref<Catalog | null>(null)
  /** Installed records by key. */
  const installed = ref<InstalledMap>({})
  /** By key, the last progress message of each running download. */
  const progress = ref<Record<string, DownloadProgress>>({})
  /** By key, the text of the last failed download. */
  const errors = ref<Record<string, string>>({})
  /** Increased after every successful download, so screens and the voice player notice. */
  const revision = ref(0)

  let catalogLoad: Promise<void> | null = null
  const running = new Map<string, Promise<boolean>>()

  /** Loads the catalogue once for the life of the interface; a failed load is retried next call. */
  function loadCatalog(): Promise<void> {
    if (!backend) return Promise.resolve()
    catalogLoad ??= backend.catalog().then(
      (offered) => {
        catalog.value = offered
      },
      () => {
        catalogLoad = null
      },
    )
    return catalogLoad
  }

  // Readings of the installed list and downloads overlap: a reading answered after a download
  // ended may describe the list as it was before. Every reading and every registration by a
  // download takes a ticket; a reading only replaces records older than itself.
  let tickets = 0
  let appliedReading = 0
  const registeredAt = new Map<string, number>()

  async function refreshInstalled(): Promise<void> {
    if (!backend) return
    const ticket = ++tickets
    try {
      const fresh = await backend.installed()
      // A later reading already answered: this one has nothing newer to say.
      if (ticket < appliedReading) return
      appliedReading = ticket
      for (const [key, at] of registeredAt) {
        const record = installed.value[key]
        if (at > ticket && record && (fresh[key]?.version ?? -Infinity) < record.version) fresh[key] = record
      }
      installed.value = fresh
    } finally {
      ready.value = true
    }
  }

  /** The key's entry, unless the catalogue lacks it or it needs a newer interface. */
  function entry(key: string): CatalogEntry | undefined {
    const offered = catalog.value?.[key]
    if (!offered) return undefined
    const minimum = offered.minAppVersion
    if (minimum && compareVersions(runtimeConfig.appVersion || '0.0.0', minimum) < 0) return undefined
    return offered
  }

  const isInstalled = (key: string): boolean => key in installed.value
  const allInstalled = (keys: readonly string[]): boolean => keys.every(isInstalled)
  const isDownloading = (keys: readonly string[]): boolean => keys.some((key) => key in progress.value)

  function errorOf(keys: readonly string[]): string | null {
    for (const key of keys) if (errors.value[key]) return errors.value[key]!
    return null
  }

  function sizeOf(keys: readonly string[]): number {
    return keys.reduce((sum, key) => sum + (entry(key)?.size ?? 0), 0)
  }

  /** Whole percentage of the bytes done over the keys the catalogue offers. */
  function percentOf(keys: readonly string[]): number {
    let total = 0
    let done = 0
    for (const key of keys) {
      const offered = entry(key)
      if (!offered) continue
      total += offered.size
      const running = progress.value[key]
      if (running) done += running.downloaded
      else if (isInstalled(key)) done += offered.size
    }
    return total === 0 ? 0 : Math.floor((done / total) * 100)
  }

  async function runDownload(key: string, offered: CatalogEntry): Promise<boolean> {
    delete errors.value[key]
    progress.value[key] = { downloaded: 0, total: offered.size }
    // A message that arrives after the end must not bring the finished download back.
    let finished = false
    try {
      await backend!.download(key, offered, (message) => {
        if (!finished) progress.value[key] = message
      })
      installed.value[key] = { version: offered.version, sha256: offered.sha256 }
      registeredAt.set(key, ++tickets)
      revision.value++
      return true
    } catch (error) {
      errors.value[key] = failureText(error)
      return false
    } finally {
      finished = true
      delete progress.value[key]
      running.delete(key)
    }
  }

  /** Downloads one key; a second request while it runs joins the running download. */
  function download(key: string, offered: CatalogEntry): Promise<boolean> {
    let pending = running.get(key)
    if (!pending) {
      pending = runDownload(key, offered)
      running.set(key, pending)
    }
    return pending
  }

  /** Downloads the missing or outdated keys one after the other; true when all are installed. */
  async function ensure(keys: readonly string[]): Promise<boolean> {
    if (!backend) return false
    await Promise.all([refreshInstalled().catch(() => undefined), loadCatalog()])
    for (const key of keys) {
      const offered = entry(key)
      if (!offered) continue
      const have = installed.value[key]
      if (!have || have.version < offered.version) await download(key, offered)
    }
    return allInstalled(keys)
  }

  /** The installed file's bytes, or null (a failed read counts as not installed). */
  async function read(key: string): Promise<Uint8Array | null> {
    if (!backend) return null
    return backend.read(key)
  }

  if (backend) refreshInstalled().catch((error) => console.error('[talvino] installed resources unreadable', error))

  return {
    available,
    ready,
    catalog,
    installed,
    progress,
    errors,
    revision,
    loadCatalog,
    refreshInstalled,
    entry,
    isInstalled,
    allInstalled,
    isDownloading,
    errorOf,
    sizeOf,
    percentOf,
    ensure,
    read,
  }
})

export type ResourceClient = ReturnType<typeof useResourceClient>
