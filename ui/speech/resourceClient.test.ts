import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it } from 'vitest'
import { runtimeConfig } from '../shell/runtimeConfig'
import { useFreshStores } from '../testing/freshStores'
import { formatMegabytes } from './megabytes'
import { useResourceClient } from './resourceClient'
import { catalogEntry, deferred, FakeHost } from './testing/fakeHost'

let host: FakeHost
const appVersion = runtimeConfig.appVersion

useFreshStores()

beforeEach(() => {
  host = new FakeHost().install()
})

afterEach(() => {
  host.uninstall()
  runtimeConfig.appVersion = appVersion
})

describe('in the native host', () => {
  it('reads the installed list at creation', async () => {
    host.installed = { 'voices/fr.json': { version: 2, sha256: 'x' } }
    const client = useResourceClient()
    expect(client.available).toBe(true)
    await flushPromises()
    expect(client.ready).toBe(true)
    expect(client.isInstalled('voices/fr.json')).toBe(true)
  })

  it('ensure skips keys without entry, downloads missing and outdated ones, keeps current ones', async () => {
    host.catalog = {
      'voices/fr.json': catalogEntry('voices/fr.json', 3, 100),
      'voices/fr.bin': catalogEntry('voices/fr.bin', 1, 100),
      'voices/en.json': catalogEntry('voices/en.json', 1, 100),
    }
    host.installed = { 'voices/fr.json': { version: 2, sha256: 'old' }, 'voices/fr.bin': { version: 1, sha256: 'a'.repeat(64) } }
    const client = useResourceClient()

    const keys = ['voices/fr.json', 'voices/fr.bin', 'voices/nl.json', 'voices/en.json']
    expect(await client.ensure(keys)).toBe(false) // voices/nl.json is not offered
    expect(host.commands('download_resource').map((call) => call.args.key)).toEqual(['voices/fr.json', 'voices/en.json'])
    expect(client.installed['voices/fr.json']).toEqual({ version: 3, sha256: 'a'.repeat(64) })
    expect(client.revision).toBe(2)
    expect(client.allInstalled(['voices/fr.json', 'voices/fr.bin', 'voices/en.json'])).toBe(true)
  })

  it('downloads the keys of one ensure one after the other, with progress', async () => {
    host.catalog = { a: catalogEntry('a', 1, 1000), b: catalogEntry('b', 1, 1000) }
    const gate = deferred()
    host.gate = gate.promise
    const client = useResourceClient()
    const done = client.ensure(['a', 'b'])
    await flushPromises()
    expect(host.commands('download_resource')).toHaveLength(1)
    expect(client.progress).toEqual({ a: { downloaded: 500, total: 1000 } })
    expect(client.isDownloading(['b', 'a'])).toBe(true)
    gate.resolve()
    expect(await done).toBe(true)
    expect(host.commands('download_resource').map((call) => call.args.key)).toEqual(['a', 'b'])
    expect(client.progress).toEqual({})
    expect(host.openChannels()).toBe(0)
  })

  it('keeps a key installed by a download that ended while an older reading of the list was under way', async () => {
    host.catalog = { a: catalogEntry('a', 2, 1000) }
    const download = deferred()
    host.gate = download.promise
    const client = useResourceClient()
    const ensured = client.ensure(['a'])
    await flushPromises()
    expect(client.isDownloading(['a'])).toBe(true)

    // A screen re-reads the list while the download runs; the host answers it late.
    const listing = deferred()
    host.installedGate = listing.promise
    const refreshed = client.refreshInstalled()
    await flushPromises()
    download.resolve()
    expect(await ensured).toBe(true)
    listing.resolve()
    await refreshed
    expect(client.installed['a']).toEqual({ version: 2, sha256: 'a'.repeat(64) })
    expect(client.isInstalled('a')).toBe(true)
  })

  it('keeps the newest reading of the list when two readings end out of order', async () => {
    const client = useResourceClient()
    await flushPromises()
    const slow = deferred()
    host.installedGate = slow.promise
    const older = client.refreshInstalled()
    await flushPromises()
    host.installed = { b: { version: 1, sha256: 'b' } }
    host.installedGate = Promise.resolve()
    await client.refreshInstalled()
    slow.resolve()
    await older
    expect(client.installed).toEqual({ b: { version: 1, sha256: 'b' } })
  })

  it('still drops a key that the host no longer lists', async () => {
    host.installed = { a: { version: 1, sha256: 'a' } }
    const client = useResourceClient()
    await flushPromises()
    expect(client.isInstalled('a')).toBe(true)
    host.installed = {}
    await client.refreshInstalled()
    expect(client.isInstalled('a')).toBe(false)
  })

  it('joins a running download of the same key', async () => {
    host.catalog = { a: catalogEntry('a', 1, 1000) }
    const gate = deferred()
    host.gate = gate.promise
    const client = useResourceClient()
    const both = Promise.all([client.ensure(['a']), client.ensure(['a'])])
    await flushPromises()
    gate.resolve()
    expect(await both).toEqual([true, true])
    expect(host.commands('download_resource')).toHaveLength(1)
    expect(client.revision).toBe(1)
  })

  it('keeps a failure by key until the next download of that key', async () => {
    host.catalog = { a: catalogEntry('a', 1, 10), b: catalogEntry('b', 1, 10) }
    host.downloadErrors.set('a', 'network: HTTP 503')
    host.downloadErrors.set('b', 'resource_corrupt')
    const client = useResourceClient()
    expect(await client.ensure(['a', 'b'])).toBe(false)
    expect(client.errorOf(['a', 'b'])).toBe('network: HTTP 503')
    expect(client.errorOf(['b', 'a'])).toBe('resource_corrupt')
    expect(client.revision).toBe(0)
    expect(client.progress).toEqual({})
    expect(await client.ensure(['a'])).toBe(true)
    expect(client.errorOf(['a'])).toBeNull()
  })

  it('percentOf counts running, installed and missing keys; keys without entry count for nothing', async () => {
    host.catalog = { done: catalogEntry('done', 1, 1000), running: catalogEntry('running', 1, 3000), missing: catalogEntry('missing', 1, 1000) }
    host.installed = { done: { version: 1, sha256: 'a'.repeat(64) } }
    const gate = deferred()
    host.gate = gate.promise
    const client = useResourceClient()
    const download = client.ensure(['running'])
    await flushPromises()
    // done 1000 + running 1500 of 5000
    expect(client.percentOf(['done', 'running', 'missing', 'unknown'])).toBe(50)
    expect(client.percentOf(['running'])).toBe(50)
    expect(client.percentOf(['unknown'])).toBe(0)
    expect(client.sizeOf(['done', 'unknown', 'missing'])).toBe(2000)
    expect(client.sizeOf(['unknown'])).toBe(0)
    gate.resolve()
    await download
    expect(client.percentOf(['done', 'running', 'missing'])).toBe(80)
  })

  it.each([
    ['2.3.4', '2.4', false],
    ['2.4.0', '2.4', true],
    ['2.4.0', null, true],
    ['2.10.0', '2.9.9', true],
  ])('an interface of version %s sees an entry needing %s: %s', async (version, minimum, seen) => {
    runtimeConfig.appVersion = version
    host.catalog = { a: catalogEntry('a', 1, 10, minimum) }
    const client = useResourceClient()
    await client.loadCatalog()
    expect(client.entry('a') !== undefined).toBe(seen)
  })

  it('loads the catalogue once, and again only after a failure', async () => {
    host.catalogFails = true
    const client = useResourceClient()
    await Promise.all([client.loadCatalog(), client.loadCatalog()])
    expect(client.catalog).toBeNull()
    host.catalogFails = false
    host.catalog = { a: catalogEntry('a', 1, 10) }
    await client.loadCatalog()
    await client.loadCatalog()
    expect(host.commands('resources_catalog')).toHaveLength(2)
    expect(client.entry('a')?.size).toBe(10)
  })

  it('reads installed bytes, and null when the host cannot', async () => {
    host.files.set('voices/fr.bin', new Uint8Array([1, 2, 3]))
    const client = useResourceClient()
    expect(await client.read('voices/fr.bin')).toEqual(new Uint8Array([1, 2, 3]))
    expect(await client.read('voices/it.bin')).toBeNull()
  })
})

describe('outside the native host and the web build', () => {
  it('does nothing and is ready at once', async () => {
    host.uninstall()
    const client = useResourceClient()
    expect(client.available).toBe(false)
    expect(client.ready).toBe(true)
    expect(await client.ensure(['a'])).toBe(false)
    expect(await client.read('a')).toBeNull()
  })
})

describe('formatMegabytes', () => {
  it.each([
    [0, 'fr-FR', '0'],
    [1_572_864, 'fr-FR', '1,5'],
    [1_572_864, 'en-GB', '1.5'],
    [99.94 * 1_048_576, 'de-DE', '99,9'],
    [487.6 * 1_048_576, 'en-GB', '488'],
    [1536 * 1_048_576, 'en-GB', '1,536'],
  ])('%s bytes in %s: %s', (bytes, locale, text) => {
    expect(formatMegabytes(bytes, locale)).toBe(text)
  })
})
