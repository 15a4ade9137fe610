import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { KEYS } from '../shell/keys'
import { runtimeConfig } from '../shell/runtimeConfig'
import { useFreshStores } from '../testing/freshStores'
import { useResourceClient } from './resourceClient'
import { MODEL_KEY } from './resourceTypes'
import { catalogEntry } from './testing/fakeHost'

// The browser's cache facility, reduced to what the web build uses.
class FakeCaches {
  readonly stores = new Map<string, Map<string, Uint8Array>>()
  readonly deleted: string[] = []

  async open(name: string) {
    const store = this.stores.get(name) ?? new Map<string, Uint8Array>()
    this.stores.set(name, store)
    return {
      match: async (path: string) => {
        const bytes = store.get(path)
        return bytes ? new Response(new Blob([bytes as BlobPart])) : undefined
      },
      put: async (path: string, response: Response) => {
        store.set(path, new Uint8Array(await response.arrayBuffer()))
      },
    }
  }

  async delete(name: string) {
    this.deleted.push(name)
    return this.stores.delete(name)
  }
}

const fileBytes = new Uint8Array(Array.from({ length: 300 }, (_, i) => i % 251))
const catalog = {
  'voices/fr.json': catalogEntry('voices/fr.json', 3, fileBytes.length),
  [MODEL_KEY]: catalogEntry(MODEL_KEY, 1, 10),
}

let fetched: { url: string; init?: RequestInit }[]
let served: Uint8Array
const target = runtimeConfig.target

function serve(url: string, init?: RequestInit): Promise<Response> {
  fetched.push({ url, init })
  if (url === '/api/voices') return Promise.resolve(Response.json(catalog))
  if (url.startsWith('/api/resources/voices/fr.json')) return Promise.resolve(new Response(new Blob([served as BlobPart])))
  return Promise.resolve(new Response('missing', { status: 404 }))
}

useFreshStores()

beforeEach(() => {
  runtimeConfig.target = 'web'
  fetched = []
  served = fileBytes
  vi.stubGlobal('fetch', serve)
})

afterEach(() => {
  vi.unstubAllGlobals()
  runtimeConfig.target = target
})

describe('the web build with a cache facility', () => {
  let cacheStorage: FakeCaches
  beforeEach(() => {
    cacheStorage = new FakeCaches()
    vi.stubGlobal('caches', cacheStorage)
  })

  it('clears the old storage and keeps only registered keys that are in the cache', async () => {
    localStorage.setItem(KEYS.webResourcesLegacy, '{"voices/fr.json":{"version":1}}')
    localStorage.setItem(KEYS.webResources, JSON.stringify({ 'voices/fr.json': { version: 2, sha256: '' }, 'voices/it.json': { version: 1, sha256: '' } }))
    ;(await cacheStorage.open('talvino-resources-v2')).put('/voices/fr.json', new Response('x'))
    const client = useResourceClient()
    await client.refreshInstalled()
    expect(localStorage.getItem(KEYS.webResourcesLegacy)).toBeNull()
    expect(cacheStorage.deleted).toContain('talvino-resources')
    expect(client.installed).toEqual({
      'voices/fr.json': { version: 2, sha256: '' },
      [MODEL_KEY]: { version: Number.MAX_SAFE_INTEGER, sha256: '' },
    })
  })

  it('leaves the registry key absent until a resource is cached', async () => {
    const client = useResourceClient()
    await client.refreshInstalled()
    expect(client.isInstalled(MODEL_KEY)).toBe(true)
    expect(localStorage.getItem(KEYS.webResources)).toBeNull()
    expect(await client.ensure(['voices/fr.json'])).toBe(true)
    expect(JSON.parse(localStorage.getItem(KEYS.webResources)!)).toEqual({ 'voices/fr.json': { version: 3, sha256: '' } })
  })

  it('reads an unreadable registry as empty', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => {})
    localStorage.setItem(KEYS.webResources, '{broken')
    const client = useResourceClient()
    await client.refreshInstalled()
    expect(client.installed).toEqual({ [MODEL_KEY]: { version: Number.MAX_SAFE_INTEGER, sha256: '' } })
  })

  it('downloads into the cache, registers the version and never downloads the model', async () => {
    const client = useResourceClient()
    const seen: number[] = []
    const stop = client.$subscribe(() => {
      const running = client.progress['voices/fr.json']
      if (running) seen.push(running.downloaded)
    })
    expect(await client.ensure(['voices/fr.json', MODEL_KEY])).toBe(true)
    stop()
    const downloads = fetched.filter((request) => request.url.startsWith('/api/resources/'))
    expect(downloads.map((request) => request.url)).toEqual(['/api/resources/voices/fr.json?v=3'])
    expect(downloads[0]!.init?.cache).toBe('no-store')
    expect(seen.at(-1)).toBe(fileBytes.length)
    expect(cacheStorage.stores.get('talvino-resources-v2')?.get('/voices/fr.json')).toEqual(fileBytes)
    expect(JSON.parse(localStorage.getItem(KEYS.webResources)!)).toEqual({ 'voices/fr.json': { version: 3, sha256: '' } })
    expect(await client.read('voices/fr.json')).toEqual(fileBytes)
    expect(client.revision).toBe(1)
  })

  it('does not store a file whose length differs from the catalogue', async () => {
    served = fileBytes.subarray(0, 299)
    const client = useResourceClient()
    expect(await client.ensure(['voices/fr.json'])).toBe(false)
    expect(client.errorOf(['voices/fr.json'])).toBe('resource_corrupt')
    expect(client.isInstalled('voices/fr.json')).toBe(false)
    expect(cacheStorage.stores.get('talvino-resources-v2')?.size ?? 0).toBe(0)
    expect(await client.read('voices/fr.json')).toBeNull()
  })

  it('reports a failed status as a network failure', async () => {
    catalog['voices/fr.json']!.url = '/api/resources/gone'
    try {
      const client = useResourceClient()
      expect(await client.ensure(['voices/fr.json'])).toBe(false)
      expect(client.errorOf(['voices/fr.json'])).toBe('network: 404')
    } finally {
      catalog['voices/fr.json']!.url = '/api/resources/voices/fr.json'
    }
  })
})

describe('the web build without a cache facility', () => {
  it('keeps downloads in memory for the session', async () => {
    vi.stubGlobal('caches', undefined)
    const client = useResourceClient()
    expect(await client.ensure(['voices/fr.json'])).toBe(true)
    expect(await client.read('voices/fr.json')).toEqual(fileBytes)
    await client.refreshInstalled()
    expect(client.isInstalled('voices/fr.json')).toBe(true)
  })
})
