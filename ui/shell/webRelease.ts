// The web build's check for a newer interface release: the page's release marker against the
// last one seen here, and the published release asked of the page's own server at start-up,
// every five minutes and whenever the window comes back into view.

import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { KEYS } from './keys'
import { usePersisted } from './persisted'
import { currentRelease } from './release'
import { runtimeConfig } from './runtimeConfig'
import { isReleaseVersion } from './version'

export const RELEASE_CHECK_MS = 300_000

/** The page's release marker, when it carries one. */
export function pageReleaseMarker(doc: Document | undefined = typeof document === 'undefined' ? undefined : document): string | null {
  const content = doc?.querySelector('meta[name="talvino-release"]')?.getAttribute('content')?.trim()
  return content && isReleaseVersion(content) ? content : null
}

export interface PublishedRelease {
  version: string
  notes: string
}

export const useWebRelease = defineStore('webRelease', () => {
  const marker = runtimeConfig.target === 'web' ? pageReleaseMarker() : null
  // Absent until a marked page has been seen here.
  const seen = usePersisted<string | null>(KEYS.webVersion, null)
  /** The interface was updated since this browser last ran it. */
  const justUpdated = marker !== null && seen.value !== null && seen.value !== marker
  if (marker !== null) seen.value = marker

  const latest = ref<string | null>(null)
  /** Notes of the running release, from the server. */
  const notes = ref<string | null>(null)
  const dismissed = ref(false)

  const newerAvailable = computed(() => marker !== null && latest.value !== null && latest.value !== currentRelease)
  const showUpdated = computed(() => justUpdated && !newerAvailable.value && !dismissed.value)

  async function check(fetchRelease: () => Promise<Response> = () => fetch('/api/release', { cache: 'no-store' })): Promise<void> {
    if (marker === null) return
    try {
      const reply = await fetchRelease()
      if (!reply.ok) return
      const body = (await reply.json()) as Partial<PublishedRelease>
      if (typeof body.version !== 'string') return
      latest.value = body.version
      if (body.version === currentRelease && typeof body.notes === 'string') notes.value = body.notes
    } catch {
      // The check is a courtesy; a failure leaves things as they were.
    }
  }

  let started = false
  function start(): void {
    if (marker === null || started) return
    started = true
    void check()
    setInterval(() => void check(), RELEASE_CHECK_MS)
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') void check()
    })
  }

  return { marker, justUpdated, latest, notes, newerAvailable, showUpdated, dismissed, check, start }
})
