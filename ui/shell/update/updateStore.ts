// The interface's side of self-update: one check against the update feed when the default layout
// is first shown, and the installation the banner's button starts. On macOS the program's own
// installer replaces the application in place (or answers "opened" when it cannot, and the
// learner is sent to the download page); on other systems the host's updater installs the update
// and the application restarts.

import { defineStore } from 'pinia'
import { ref } from 'vue'
import { invoke, isNativeHost, listen } from '../host'
import { PUBLISHER_SITE } from '../publisher'

/** What the host's updater found: the feed's version and notes, the whole feed reply. */
export interface FoundUpdate {
  version: string
  body: string
  rawJson: Record<string, unknown>
  /** False when this copy cannot replace itself (installed by the system's package manager). */
  installable: boolean
}

/** The update object of the check, with the generic download-and-install of other systems. */
export interface AvailableUpdate extends FoundUpdate {
  downloadAndInstall(): Promise<void>
}

export interface UpdateError {
  key: 'update.errorFailed' | 'update.errorOpen'
  params?: Record<string, string>
}

export interface UpdateProgress {
  got: number
  total: number
}

export const DETAIL_LIMIT = 160

export function isMacUserAgent(userAgent: string): boolean {
  return /Macintosh|Mac OS X/i.test(userAgent)
}

/** The publisher's download page for this system. */
export function downloadPageUrl(isMac: boolean): string {
  const url = new URL('/telechargement/talvino', PUBLISHER_SITE)
  url.searchParams.set('platform', isMac ? 'mac' : 'linux')
  return url.href
}

/** The feed entry the macOS installer uses: Apple silicon first, then Intel, then any. */
export function macPlatformEntry(rawJson: Record<string, unknown>): { url?: unknown; signature?: unknown } | null {
  const platforms = rawJson.platforms
  if (!platforms || typeof platforms !== 'object' || Array.isArray(platforms)) return null
  const entries = platforms as Record<string, unknown>
  const chosen = entries['darwin-aarch64'] ?? entries['darwin-x86_64'] ?? Object.values(entries)[0]
  return chosen && typeof chosen === 'object' ? (chosen as { url?: unknown; signature?: unknown }) : null
}

/** A failure as the banner shows it: its message when it has one, cut to 160 characters. */
export function failureDetail(error: unknown): string {
  const text = error instanceof Error ? error.message : typeof error === 'string' ? error : String(error)
  return Array.from(text).slice(0, DETAIL_LIMIT).join('')
}

function isFound(value: unknown): value is FoundUpdate {
  if (!value || typeof value !== 'object') return false
  const v = value as Partial<FoundUpdate>
  return typeof v.version === 'string' && typeof v.body === 'string' && !!v.rawJson && typeof v.rawJson === 'object'
}

export const useUpdate = defineStore('update', () => {
  const available = ref<AvailableUpdate | null>(null)
  const installing = ref(false)
  const progress = ref<UpdateProgress | null>(null)
  const error = ref<UpdateError | null>(null)
  const downloadStarted = ref(false)
  const isMac = isMacUserAgent(typeof navigator === 'undefined' ? '' : navigator.userAgent)

  async function check(): Promise<void> {
    if (!isNativeHost()) return
    try {
      const found = await invoke<unknown>('plugin:updater|check')
      if (found === null) return
      if (!isFound(found)) throw new Error('unreadable update description')
      available.value = {
        version: found.version,
        body: found.body,
        rawJson: found.rawJson,
        installable: found.installable !== false,
        downloadAndInstall: async () => {
          await invoke('plugin:updater|download_and_install', { version: found.version })
        },
      }
    } catch (failure) {
      console.warn('[talvino] vérification de mise à jour impossible', failure)
      available.value = null
    }
  }

  async function openDownloadPage(): Promise<void> {
    try {
      await invoke('plugin:opener|open_url', { url: downloadPageUrl(isMac) })
      downloadStarted.value = true
    } catch (failure) {
      console.warn('[talvino] ouverture du téléchargement impossible', failure)
      error.value = { key: 'update.errorOpen' }
    }
  }

  function failed(failure: unknown): void {
    console.warn('[talvino] échec de la mise à jour', failure)
    error.value = { key: 'update.errorFailed', params: { detail: failureDetail(failure) } }
  }

  async function installOnMac(update: AvailableUpdate): Promise<void> {
    const entry = macPlatformEntry(update.rawJson)
    if (!entry || typeof entry.url !== 'string' || typeof entry.signature !== 'string') {
      await openDownloadPage()
      return
    }
    installing.value = true
    progress.value = { got: 0, total: 0 }
    const stop = await listen<[number, number]>('update-progress', ({ payload }) => {
      progress.value = { got: payload[0], total: payload[1] }
    })
    try {
      const answer = await invoke<string>('install_mac_update', { url: entry.url, signature: entry.signature, version: update.version })
      if (answer === 'opened') {
        installing.value = false
        progress.value = null
        await openDownloadPage()
      }
      // "restarting": the application quits by itself; the button stays disabled meanwhile.
    } catch (failure) {
      failed(failure)
      installing.value = false
      progress.value = null
    } finally {
      stop()
    }
  }

  async function installElsewhere(update: AvailableUpdate): Promise<void> {
    if (!update.installable) {
      // A copy kept up to date by the system's package manager is never replaced by us.
      await openDownloadPage()
      return
    }
    installing.value = true
    try {
      await update.downloadAndInstall()
      await invoke('plugin:process|restart')
    } catch (failure) {
      failed(failure)
      installing.value = false
    }
  }

  async function install(): Promise<void> {
    const update = available.value
    if (!update || installing.value) return
    error.value = null
    if (isMac) await installOnMac(update)
    else await installElsewhere(update)
  }

  void check()

  return { available, installing, progress, error, downloadStarted, isMac, install, check }
})
