// Resources in the web build: files are fetched by the page itself and kept in the browser's
// cache, one response per key; a small registry in the key-value store remembers their versions.
// Without a cache facility (an insecure origin, some private modes) they live in memory until the
// page closes. Nothing is verified beyond the length: the browser's TLS is the integrity check.

import { KEYS } from '../shell/keys'
import { nullableJsonSerializer, reloadPersisted, usePersisted } from '../shell/persisted'
import { MODEL_KEY, type CatalogEntry, type DownloadProgress, type InstalledMap, type ResourceBackend } from './resourceTypes'

export const WEB_CACHE = 'talvino-resources-v2'
const LEGACY_CACHE = 'talvino-resources'

// The recognition model is served by the server in the web build, so it counts as installed
// at a version no catalogue entry can exceed, and is never downloaded.
const ALWAYS_INSTALLED = { version: Number.MAX_SAFE_INTEGER, sha256: '' }

function cacheStorage(): CacheStorage | undefined {
  return typeof caches === 'undefined' ? undefined : caches
}

function cachePath(key: string): string {
  return `/${key}`
}

function validRecords(value: unknown): InstalledMap {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return {}
  const records: InstalledMap = {}
  for (const [key, record] of Object.entries(value as Record<string, unknown>)) {
    const version = (record as { version?: unknown } | null)?.version
    if (typeof version === 'number') records[key] = { version, sha256: '' }
  }
  return records
}

async function ignoringFailure(work: () => unknown): Promise<void> {
  try {
    await work()
  } catch {
    // Clean-up and storage of a convenience copy: the next start or download tries again.
  }
}

async function receive(response: Response, entry: CatalogEntry, onProgress: (progress: DownloadProgress) => void): Promise<Uint8Array> {
  const reader = response.body!.getReader()
  const chunks: Uint8Array[] = []
  let received = 0
  for (;;) {
    const { done, value } = await reader.read()
    if (done) break
    chunks.push(value)
    received += value.length
    onProgress({ downloaded: received, total: entry.size })
    // More than announced can only be the wrong file: stop reading it.
    if (entry.size > 0 && received > entry.size) {
      await ignoringFailure(() => reader.cancel())
      break
    }
  }
  if (entry.size > 0 && received !== entry.size) throw new Error('resource_corrupt')
  const bytes = new Uint8Array(received)
  let offset = 0
  for (const chunk of chunks) {
    bytes.set(chunk, offset)
    offset += chunk.length
  }
  return bytes
}

export function webResourceBackend(): ResourceBackend {
  // Absent until the first resource is cached.
  const registry = usePersisted<unknown>(KEYS.webResources, null, { serializer: nullableJsonSerializer<unknown>() })
  const memory = new Map<string, Uint8Array>()

  async function cleanUpOldStorage(): Promise<void> {
    await ignoringFailure(() => localStorage.removeItem(KEYS.webResourcesLegacy))
    await ignoringFailure(() => cacheStorage()?.delete(LEGACY_CACHE))
  }

  async function store(key: string, bytes: Uint8Array, entry: CatalogEntry): Promise<void> {
    const storage = cacheStorage()
    let cached = false
    if (storage) {
      try {
        const cache = await storage.open(WEB_CACHE)
        await cache.put(cachePath(key), new Response(new Blob([bytes as BlobPart]), { headers: { 'Content-Type': 'application/octet-stream' } }))
        cached = true
      } catch {
        // Full or refused: keep the copy in memory for this session instead.
      }
    }
    if (cached) memory.delete(key)
    else memory.set(key, bytes)
    await ignoringFailure(() => {
      registry.value = { ...validRecords(registry.value), [key]: { version: entry.version, sha256: '' } }
    })
  }

  return {
    async installed(): Promise<InstalledMap> {
      await cleanUpOldStorage()
      reloadPersisted(KEYS.webResources)
      const records = validRecords(registry.value)
      const storage = cacheStorage()
      if (storage) {
        try {
          const cache = await storage.open(WEB_CACHE)
          for (const key of Object.keys(records)) {
            if (!memory.has(key) && !(await cache.match(cachePath(key)))) delete records[key]
          }
        } catch {
          for (const key of Object.keys(records)) if (!memory.has(key)) delete records[key]
        }
      }
      return { ...records, [MODEL_KEY]: { ...ALWAYS_INSTALLED } }
    },

    async catalog() {
      const response = await fetch('/api/voices', { headers: { Accept: 'application/json' } })
      if (!response.ok) throw new Error(`network: ${response.status}`)
      return await response.json()
    },

    async download(key, entry, onProgress) {
      let response: Response
      try {
        response = await fetch(`${entry.url}?v=${entry.version}`, { cache: 'no-store' })
      } catch (error) {
        throw new Error(`network: ${error instanceof Error ? error.message : String(error)}`, { cause: error })
      }
      if (!response.ok || !response.body) throw new Error(`network: ${response.status}`)
      await store(key, await receive(response, entry, onProgress), entry)
    },

    async read(key) {
      const held = memory.get(key)
      if (held) return held
      try {
        const response = await (await cacheStorage()?.open(WEB_CACHE))?.match(cachePath(key))
        return response ? new Uint8Array(await response.arrayBuffer()) : null
      } catch {
        return null
      }
    },
  }
}
