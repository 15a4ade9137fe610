// The rules of recording and recognition that need no device: the microphone list built from
// what the host or the browser reports, the repair of a stored choice, the codes that failures
// become, and the message a screen shows for an error. Pure, so every rule is table-tested.

/** A microphone offered to the learner; the empty id stands for the system's default. */
export interface DeviceEntry {
  id: string
  label: string
}

/** The host lists device names, the default device first. */
export function entriesFromNames(names: readonly string[]): DeviceEntry[] {
  return names.map((name, index) => (index === 0 ? { id: '', label: name } : { id: name, label: name }))
}

/** What the page needs of a browser's MediaDeviceInfo. */
export interface BrowserDevice {
  kind: string
  deviceId: string
  label: string
}

/** The browser's audio inputs; "default" is the empty id, and an empty-id entry always exists. */
export function entriesFromBrowser(devices: readonly BrowserDevice[]): DeviceEntry[] {
  const inputs = devices.filter((device) => device.kind === 'audioinput' && device.deviceId !== '' && device.deviceId !== 'communications')
  const entries = inputs.map((device, index) => ({
    id: device.deviceId === 'default' ? '' : device.deviceId,
    label: device.label || `Micro ${index + 1}`,
  }))
  if (!entries.some((entry) => entry.id === '')) entries.unshift({ id: '', label: '' })
  return entries
}

/** The stored choice, forgotten when a non-empty list no longer offers it. */
export function repairedDeviceId(deviceId: string, devices: readonly DeviceEntry[]): string {
  if (deviceId === '' || devices.length === 0) return deviceId
  return devices.some((entry) => entry.id === deviceId) ? deviceId : ''
}

const BROWSER_CODES: Readonly<Record<string, string>> = {
  NotAllowedError: 'mic_open',
  SecurityError: 'mic_open',
  NotFoundError: 'no_mic',
  OverconstrainedError: 'no_mic',
  NotReadableError: 'mic_busy',
  TrackStartError: 'mic_busy',
  AbortError: 'mic_busy',
}

/** The code of a failure to open the microphone or start the recorder in the browser. */
export function browserErrorCode(error: unknown): string {
  const named = (typeof error === 'object' && error !== null ? error : {}) as { name?: unknown; message?: unknown }
  const name = typeof named.name === 'string' ? named.name : ''
  const code = BROWSER_CODES[name]
  if (code) return code
  const message = typeof named.message === 'string' ? named.message : typeof error === 'string' ? error : ''
  return `other: ${name} ${message}`.trim()
}

/** Recorder formats in order of preference; none supported lets the recorder choose. */
export const RECORDER_FORMATS = ['audio/webm;codecs=opus', 'audio/mp4', 'audio/webm', 'audio/ogg;codecs=opus'] as const

export function chooseRecorderFormat(isSupported: (type: string) => boolean): string | undefined {
  return RECORDER_FORMATS.find((type) => {
    try {
      return isSupported(type)
    } catch {
      return false
    }
  })
}

/** Below this many bytes of compressed audio a recording holds no speech worth sending. */
export const MIN_SPEECH_BYTES = 2000

/** What the client needs of the speech service's reply. */
export interface SpeechReply {
  ok: boolean
  status: number
  statusText: string
  /** The parsed JSON body, or undefined when it was not JSON. */
  body: unknown
}

/** The transcript of a successful reply, trimmed; otherwise the failure's code. */
export function speechReplyOutcome(reply: SpeechReply): { text: string } | { error: string } {
  const body = (typeof reply.body === 'object' && reply.body !== null ? reply.body : {}) as { text?: unknown; statusMessage?: unknown }
  if (reply.statusText === 'no_speech' || body.statusMessage === 'no_speech') return { error: 'no_speech' }
  if (reply.status === 503) return { error: 'service_unavailable' }
  if (reply.status === 401) return { error: 'login' }
  if (!reply.ok || typeof body.text !== 'string') return { error: 'recognition' }
  return { text: body.text.trim() }
}

/** The leading word of an error (letters, digits, underscores), or "other". */
export function errorCode(error: string): string {
  return /^[A-Za-z0-9_]+/.exec(error)?.[0] ?? 'other'
}

/** Codes that all mean the system refused or could not set up the microphone. */
const DENIED = new Set(['mic_open', 'mic_config', 'mic_start'])

/** How long a detail of an unexpected error may be when shown. */
const MAX_DETAIL = 120

export interface MessageCatalogue {
  t(key: string, params?: Readonly<Record<string, string>>): string
  has(key: string): boolean
}

/**
 * The message shown for a recognition error. The speaking game shows the text of an unexpected
 * error; the placement test does not.
 */
export function micErrorMessage(error: string, catalogue: MessageCatalogue, withDetail = true): string {
  const code = errorCode(error)
  if (DENIED.has(code)) return catalogue.t('speak.micDenied')
  const key = `mic.err.${code}`
  if (code !== 'other' && code !== 'otherDetail' && catalogue.has(key)) return catalogue.t('speak.problem', { detail: catalogue.t(key) })
  const text = withDetail ? error.replace(/^other:\s*/, '').slice(0, MAX_DETAIL) : ''
  const detail = text === '' ? catalogue.t('mic.err.other') : catalogue.t('mic.err.otherDetail', { detail: text })
  return catalogue.t('speak.problem', { detail })
}
