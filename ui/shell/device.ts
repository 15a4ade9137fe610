// Which computer this is, for usage reports and reviews. Loaded once per run: the signed-in web
// user, else the native host's answer, else an identifier kept in the key-value store.

import { defineStore } from 'pinia'
import { reactive, ref } from 'vue'
import { invoke, isNativeHost } from './host'
import { KEYS } from './keys'
import { runtimeConfig } from './runtimeConfig'

export interface DeviceIdentity {
  id: string
  name: string
  platform: string
}

export interface SignedInUser {
  id: string
}

// The account module tells us who is signed in; until it does, nobody is.
let signedInUser: () => SignedInUser | null = () => null

/** Lets the account client say who is signed in, for the identity of the web build. */
export function setSignedInUserSource(source: () => SignedInUser | null): void {
  signedInUser = source
}

export const DEVICE_INFO_WARNING = '[talvino] device_info indisponible, identifiant local utilisé'

/** A random version-4 UUID; built from getRandomValues, which works outside secure contexts too. */
export function randomUuid(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(16))
  bytes[6] = (bytes[6] & 0x0f) | 0x40
  bytes[8] = (bytes[8] & 0x3f) | 0x80
  const hex = Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('')
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`
}

export function platformFromUserAgent(userAgent: string): string {
  if (userAgent.includes('Mac')) return 'macos'
  if (userAgent.includes('Win')) return 'windows'
  return 'linux'
}

/** The identifier kept in the store, created on first need; a fresh one when the store fails. */
export function localDeviceId(): string {
  try {
    const stored = localStorage.getItem(KEYS.device)
    if (stored) return stored
    const created = randomUuid()
    localStorage.setItem(KEYS.device, created)
    return created
  } catch {
    return randomUuid()
  }
}

function isDeviceIdentity(value: unknown): value is DeviceIdentity {
  const record = value as Partial<DeviceIdentity> | null
  return typeof record?.id === 'string' && typeof record.name === 'string' && typeof record.platform === 'string'
}

async function loadIdentity(): Promise<DeviceIdentity> {
  const user = runtimeConfig.target === 'web' ? signedInUser() : null
  if (user) return { id: `web-${user.id}`, name: 'Talvino Web', platform: 'web' }
  if (isNativeHost()) {
    try {
      const answer = await invoke<unknown>('device_info')
      if (isDeviceIdentity(answer)) return { id: answer.id, name: answer.name, platform: answer.platform }
      throw `unexpected answer ${JSON.stringify(answer)}`
    } catch (error) {
      console.warn(DEVICE_INFO_WARNING, error)
    }
  }
  return { id: localDeviceId(), name: 'Navigateur', platform: platformFromUserAgent(navigator.userAgent) }
}

export const useDevice = defineStore('device', () => {
  /** This computer's identity; every field empty until `init` has finished. */
  const device = reactive<DeviceIdentity>({ id: '', name: '', platform: '' })
  /** False until the first load has finished, then true for the rest of the run. */
  const ready = ref(false)

  let loading: Promise<void> | null = null

  /** Loads the identity; later calls wait for the same load. Never fails. */
  function init(): Promise<void> {
    loading ??= loadIdentity().then((identity) => {
      Object.assign(device, identity)
      ready.value = true
    })
    return loading
  }

  return { device, ready, init }
})
