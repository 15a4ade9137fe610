// The learner's answer about usage statistics, the version of the consent it was given for, and
// an erase of the collected data still owed to the publisher after a refusal.

import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { useDevice } from '../../shell/device'
import { KEYS } from '../../shell/keys'
import { usePersisted } from '../../shell/persisted'
import { APP_ID, postForm } from './publisherRequest'

/** The consent text's version; an older "yes" is asked again (the country was added in 2). */
export const CONSENT_VERSION = 2

export const useUsageConsent = defineStore('usageConsent', () => {
  // Absent until the learner answers: the key is synchronised like the other settings.
  const stored = usePersisted<string | null>(KEYS.usage, null)
  const version = usePersisted(KEYS.usageVersion, 0)
  const eraseOwed = usePersisted(KEYS.usageErase, false)
  const device = useDevice()

  /** "yes", "no", or null while unanswered (any other stored text reads as unanswered). */
  const choice = computed(() => (stored.value === 'yes' || stored.value === 'no' ? stored.value : null))
  const granted = computed(() => choice.value === 'yes')
  const withCountry = computed(() => granted.value && version.value >= CONSENT_VERSION)
  const needsRenewal = computed(() => granted.value && version.value < CONSENT_VERSION)
  /** The consent dialog is on screen. */
  const isOpen = ref(false)

  function open(): void {
    isOpen.value = true
  }

  function accept(): void {
    stored.value = 'yes'
    version.value = CONSENT_VERSION
    isOpen.value = false
  }

  async function erase(): Promise<boolean> {
    if (!device.device.id) return false
    const done = await postForm('/api/licence/usage-forget', { app: APP_ID, device: device.device.id })
    eraseOwed.value = !done
    return done
  }

  /** Resolves true when nothing remains to erase on the publisher's side. */
  async function refuse(): Promise<boolean> {
    const wasGranted = granted.value
    stored.value = 'no'
    version.value = 0
    isOpen.value = false
    if (!wasGranted) return true
    eraseOwed.value = true
    return erase()
  }

  /** Sends an erase still owed from an earlier refusal; once, after start-up. */
  async function retryErase(): Promise<void> {
    if (eraseOwed.value && !granted.value) await erase()
  }

  return { choice, granted, withCountry, needsRenewal, isOpen, eraseOwed, open, accept, refuse, retryErase }
})
