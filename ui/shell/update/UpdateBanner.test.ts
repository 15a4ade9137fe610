import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useFreshStores } from '../../testing/freshStores'
import { useSettings } from '../settings'
import UpdateBanner from './UpdateBanner.vue'
import { downloadPageUrl, useUpdate } from './updateStore'

useFreshStores()

const FEED = {
  version: '2.4.0',
  notes: '## Ajouté\n- Un jeu de verbes\n## Corrigé\n- La dictée ne saute plus de mot',
  platforms: {
    'darwin-aarch64': { url: 'http://127.0.0.1:8787/api/apps/talvino/releases/Talvino_2.4.0_aarch64.dmg', signature: 'c2ln' },
    'darwin-x86_64': { url: 'http://127.0.0.1:8787/api/apps/talvino/releases/Talvino_2.4.0_x64.dmg', signature: 'c2ln2' },
  },
}

type Handler = (args: Record<string, unknown>) => unknown | Promise<unknown>

// A native host whose commands answer through the given handlers; a handler that throws a string
// is the command's rejection.
function fakeHost(handlers: Record<string, Handler>) {
  const host = { channels: {}, listeners: {} as Record<string, Array<(payload: unknown) => void>>, nextChannel: 1, event() {}, channel() {} }
  window.__TALVINO_HOST__ = host
  const calls: Array<[string, Record<string, unknown>]> = []
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      const name = decodeURIComponent(url.replace('ipc://localhost/', ''))
      const args = JSON.parse(String(init.body)) as Record<string, unknown>
      calls.push([name, args])
      const handler = handlers[name]
      if (!handler) return new Response(`unknown command ${name}`, { status: 404 })
      try {
        return new Response(JSON.stringify(await handler(args)), { status: 200, headers: { 'Content-Type': 'application/json' } })
      } catch (error) {
        return new Response(String(error), { status: 500 })
      }
    }),
  )
  const emit = (name: string, payload: unknown) => (host.listeners[name] ?? []).forEach((listener) => listener(payload))
  return { calls, emit, names: () => calls.map(([name]) => name) }
}

function userAgent(text: string) {
  vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(text)
}
const MAC = 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_2) AppleWebKit/605.1.15 (KHTML, like Gecko)'
const LINUX = 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)'

function found(feed: Record<string, unknown> = FEED, installable = true) {
  return { version: String(feed.version), body: String(feed.notes ?? ''), rawJson: feed, installable }
}

async function mountBanner() {
  const wrapper = mount(UpdateBanner)
  await flushPromises()
  return wrapper
}

const text = (wrapper: Awaited<ReturnType<typeof mountBanner>>) => wrapper.get('[data-test="update-text"]').text()
const button = (wrapper: Awaited<ReturnType<typeof mountBanner>>) => wrapper.get('[data-test="update-install"]')

beforeEach(() => {
  useSettings().uiLang = 'fr'
  vi.spyOn(console, 'warn').mockImplementation(() => {})
})

afterEach(() => {
  delete window.__TALVINO_HOST__
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

describe('the check', () => {
  it('makes no check and shows nothing outside the native host', async () => {
    const fetch = vi.fn()
    vi.stubGlobal('fetch', fetch)
    const wrapper = await mountBanner()
    expect(wrapper.find('[data-test="update-banner"]').exists()).toBe(false)
    expect(fetch).not.toHaveBeenCalled()
  })

  it.each([
    ['no newer version', () => null],
    ['a failing check', () => { throw 'network: connection refused' }],
    ['an unreadable answer', () => ({ version: 2 })],
  ])('shows nothing after %s', async (_name, answer) => {
    const host = fakeHost({ 'plugin:updater|check': answer })
    const wrapper = await mountBanner()
    expect(host.names()).toEqual(['plugin:updater|check'])
    expect(wrapper.find('[data-test="update-banner"]').exists()).toBe(false)
  })

  it('checks once, however often the banner is shown', async () => {
    const host = fakeHost({ 'plugin:updater|check': () => found() })
    await mountBanner()
    await mountBanner()
    expect(host.names()).toEqual(['plugin:updater|check'])
  })
})

describe('the banner', () => {
  it('announces the version and toggles the notes, rendered as release notes', async () => {
    userAgent(MAC)
    fakeHost({ 'plugin:updater|check': () => found() })
    const wrapper = await mountBanner()
    expect(text(wrapper)).toBe('✨ Nouvelle version de Talvino disponible (v2.4.0)')
    expect(button(wrapper).text()).toBe('Mettre à jour et redémarrer')
    const toggle = wrapper.get('[data-test="update-notes-toggle"]')
    expect(toggle.text()).toBe('Voir les nouveautés')
    expect(wrapper.find('[data-test="update-notes"]').exists()).toBe(false)
    await toggle.trigger('click')
    expect(toggle.text()).toBe('Masquer les nouveautés')
    const notes = wrapper.get('[data-test="update-notes"]')
    expect(notes.findAll('li').map((li) => li.text())).toEqual(['Un jeu de verbes', 'La dictée ne saute plus de mot'])
    expect(notes.findAll('[data-test="notes-heading"]').map((h) => h.text())).toHaveLength(2)
    await toggle.trigger('click')
    expect(wrapper.find('[data-test="update-notes"]').exists()).toBe(false)
  })

  it('has no notes button when the update has no notes', async () => {
    fakeHost({ 'plugin:updater|check': () => found({ ...FEED, notes: '' }) })
    const wrapper = await mountBanner()
    expect(wrapper.find('[data-test="update-notes-toggle"]').exists()).toBe(false)
  })

  it('speaks the interface language', async () => {
    useSettings().uiLang = 'de'
    fakeHost({ 'plugin:updater|check': () => found() })
    const wrapper = await mountBanner()
    expect(text(wrapper)).toBe('✨ Eine neue Version von Talvino ist verfügbar (v2.4.0)')
    expect(button(wrapper).text()).toBe('Aktualisieren und neu starten')
  })
})

describe('installing on macOS', () => {
  it('installs the Apple silicon entry, shows the percentage while it downloads and stays disabled while restarting', async () => {
    userAgent(MAC)
    let finish: (answer: string) => void = () => {}
    const host = fakeHost({
      'plugin:updater|check': () => found(),
      install_mac_update: () => new Promise((resolve) => (finish = resolve)),
    })
    const wrapper = await mountBanner()
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(host.calls.at(-1)).toEqual(['install_mac_update', { url: FEED.platforms['darwin-aarch64'].url, signature: 'c2ln', version: '2.4.0' }])
    expect(button(wrapper).attributes('disabled')).toBeDefined()
    expect(button(wrapper).text()).toBe('Installation…')

    host.emit('update-progress', [262_145, 0])
    await flushPromises()
    expect(button(wrapper).text()).toBe('Installation…')
    host.emit('update-progress', [1_000_000, 3_000_000])
    await flushPromises()
    expect(button(wrapper).text()).toBe('Installation… 33 %')

    // A second press while installing does nothing.
    await useUpdate().install()
    expect(host.names().filter((name) => name === 'install_mac_update')).toHaveLength(1)

    finish('restarting')
    await flushPromises()
    expect(button(wrapper).attributes('disabled')).toBeDefined()
    // No longer listening once the command answered.
    expect(window.__TALVINO_HOST__?.listeners['update-progress']).toEqual([])
  })

  it('takes the Intel entry when it is the only one', async () => {
    userAgent(MAC)
    const feed = { ...FEED, platforms: { 'darwin-x86_64': FEED.platforms['darwin-x86_64'] } }
    const host = fakeHost({ 'plugin:updater|check': () => found(feed), install_mac_update: () => 'restarting' })
    await useUpdate().check()
    await useUpdate().install()
    expect(host.calls.at(-1)?.[1].url).toBe(FEED.platforms['darwin-x86_64'].url)
  })

  it.each([
    ['an entry without signature', { 'darwin-aarch64': { url: FEED.platforms['darwin-aarch64'].url } }],
    ['no entry at all', {}],
  ])('opens the download page without calling the installer for %s', async (_name, platforms) => {
    userAgent(MAC)
    const host = fakeHost({ 'plugin:updater|check': () => found({ ...FEED, platforms }), 'plugin:opener|open_url': () => null })
    const wrapper = await mountBanner()
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(host.names()).toEqual(['plugin:updater|check', 'plugin:opener|open_url'])
    expect(host.calls[1][1]).toEqual({ url: 'https://talvino.app/telechargement/talvino?platform=mac' })
  })

  it('sends the learner to the download page when the installer answers "opened"', async () => {
    userAgent(MAC)
    const host = fakeHost({
      'plugin:updater|check': () => found(),
      install_mac_update: () => 'opened',
      'plugin:opener|open_url': () => null,
    })
    const wrapper = await mountBanner()
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(host.names()).toEqual(['plugin:updater|check', 'install_mac_update', 'plugin:opener|open_url'])
    expect(text(wrapper)).toBe(
      "✨ Nouvelle version de Talvino disponible (v2.4.0)  — Le téléchargement démarre dans votre navigateur. Ouvrez le fichier .dmg, puis glissez Talvino dans «\u00a0Applications\u00a0» pour remplacer l'ancienne version.",
    )
    expect(button(wrapper).text()).toBe('Télécharger la mise à jour')
    expect(button(wrapper).attributes('disabled')).toBeUndefined()
    expect(useUpdate().progress).toBeNull()
    // Pressing again goes the same way.
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(host.names().slice(3)).toEqual(['install_mac_update', 'plugin:opener|open_url'])
  })

  it('shows an installer failure cut to 160 characters and lets the learner try again', async () => {
    userAgent(MAC)
    const long = 'Signature de la mise à jour invalide : fichier refusé ' + 'é'.repeat(200)
    let fail = true
    const host = fakeHost({
      'plugin:updater|check': () => found(),
      install_mac_update: () => {
        if (fail) throw long
        return 'restarting'
      },
    })
    const wrapper = await mountBanner()
    await button(wrapper).trigger('click')
    await flushPromises()
    const detail = Array.from(long).slice(0, 160).join('')
    expect(useUpdate().error).toEqual({ key: 'update.errorFailed', params: { detail } })
    expect(text(wrapper)).toBe(
      `✨ Nouvelle version de Talvino disponible (v2.4.0) — La mise à jour a échoué (${detail}). Réessayez plus tard ou téléchargez-la vous-même sur talvino.app.`,
    )
    expect(button(wrapper).attributes('disabled')).toBeUndefined()
    expect(button(wrapper).text()).toBe('Mettre à jour et redémarrer')
    expect(console.warn).toHaveBeenCalledWith('[talvino] échec de la mise à jour', long)

    fail = false
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(useUpdate().error).toBeNull()
    expect(host.names().filter((name) => name === 'install_mac_update')).toHaveLength(2)
  })

  it('says so when the browser cannot be opened', async () => {
    userAgent(MAC)
    fakeHost({
      'plugin:updater|check': () => found(),
      install_mac_update: () => 'opened',
      'plugin:opener|open_url': () => {
        throw 'no browser'
      },
    })
    const wrapper = await mountBanner()
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(useUpdate().downloadStarted).toBe(false)
    expect(text(wrapper)).toBe(
      "✨ Nouvelle version de Talvino disponible (v2.4.0) — Impossible d'ouvrir le téléchargement. Vous trouverez la dernière version sur talvino.app.",
    )
  })
})

describe('installing on other systems', () => {
  it('installs through the updater, then restarts', async () => {
    userAgent(LINUX)
    const host = fakeHost({
      'plugin:updater|check': () => found(),
      'plugin:updater|download_and_install': () => null,
      'plugin:process|restart': () => null,
    })
    const wrapper = await mountBanner()
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(host.calls.slice(1)).toEqual([
      ['plugin:updater|download_and_install', { version: '2.4.0' }],
      ['plugin:process|restart', {}],
    ])
  })

  it('shows the failure and enables the button again', async () => {
    userAgent(LINUX)
    const host = fakeHost({
      'plugin:updater|check': () => found(),
      'plugin:updater|download_and_install': () => {
        throw 'Signature de la mise à jour invalide : fichier refusé'
      },
    })
    const wrapper = await mountBanner()
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(host.names()).not.toContain('plugin:process|restart')
    expect(text(wrapper)).toContain('La mise à jour a échoué (Signature de la mise à jour invalide : fichier refusé).')
    expect(button(wrapper).attributes('disabled')).toBeUndefined()
  })

  it('opens the download page for a copy the package manager keeps up to date', async () => {
    userAgent(LINUX)
    const host = fakeHost({ 'plugin:updater|check': () => found(FEED, false), 'plugin:opener|open_url': () => null })
    const wrapper = await mountBanner()
    await button(wrapper).trigger('click')
    await flushPromises()
    expect(host.calls.slice(1)).toEqual([['plugin:opener|open_url', { url: downloadPageUrl(false) }]])
    expect(text(wrapper)).toContain('gestionnaire de paquets')
  })
})
