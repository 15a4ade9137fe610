// The interface's one entry point for recording the learner and learning what was said. Inside
// the native host the host records and recognises on the device; in the web build the browser's
// media recorder records and the server's speech service recognises. Screens read `phase`,
// `error` and `devices`, and call `start`, `stop`, `cancel` and `refreshDevices`.

import { defineStore } from 'pinia'
import { ref } from 'vue'
import { invoke, isNativeHost } from '../shell/host'
import { KEYS } from '../shell/keys'
import { usePersisted } from '../shell/persisted'
import { runtimeConfig } from '../shell/runtimeConfig'
import {
  MIN_SPEECH_BYTES,
  browserErrorCode,
  chooseRecorderFormat,
  entriesFromBrowser,
  entriesFromNames,
  repairedDeviceId,
  speechReplyOutcome,
  type DeviceEntry,
} from './recognition'

export type RecognitionPhase = 'idle' | 'recording' | 'transcribing'

/** How long the speech service may take to answer. */
export const SPEECH_TIME_LIMIT_MS = 90_000

type Path = 'native' | 'web' | 'none'

function choosePath(): Path {
  if (isNativeHost()) return 'native'
  if (runtimeConfig.target === 'web') return 'web'
  return 'none'
}

function browserCanRecord(): boolean {
  return (
    typeof navigator !== 'undefined' &&
    typeof navigator.mediaDevices?.getUserMedia === 'function' &&
    typeof MediaRecorder !== 'undefined'
  )
}

function commandError(error: unknown): string {
  if (typeof error === 'string') return error
  if (error instanceof Error) return error.message
  return String(error)
}

function stopTracks(stream: MediaStream | null): void {
  for (const track of stream?.getTracks() ?? []) track.stop()
}

export const useRecognitionClient = defineStore('recognition', () => {
  const path = choosePath()
  /** Recording is possible at all here. */
  const supported = path === 'native' || (path === 'web' && browserCanRecord())
  /** "idle", "recording" or "transcribing". */
  const phase = ref<RecognitionPhase>('idle')
  /** The last error code or message; null when none. */
  const error = ref<string | null>(null)
  /** The microphones offered to the learner. */
  const devices = ref<DeviceEntry[]>([])
  /** The chosen microphone; the empty string is the system's default. */
  const deviceId = usePersisted<string>(KEYS.mic, '')

  // A start waits for the host or for the browser's permission while the phase is still idle; a
  // second press in that time must not open a second recording.
  let starting = false
  // Every start and cancel begins a new turn. A stop whose answer arrives after a cancel and a
  // new start must not call the new recording finished.
  let turn = 0

  // Web path: the current recorder, its chunks and the microphone stream.
  let recorder: MediaRecorder | null = null
  let chunks: Blob[] = []
  let stream: MediaStream | null = null

  function dropRecorder(): void {
    stopTracks(stream)
    recorder = null
    stream = null
  }

  async function listDevices(): Promise<DeviceEntry[]> {
    if (path === 'native') return entriesFromNames(await invoke<string[]>('list_input_devices'))
    if (path === 'web' && typeof navigator !== 'undefined' && navigator.mediaDevices?.enumerateDevices) {
      return entriesFromBrowser(await navigator.mediaDevices.enumerateDevices())
    }
    return []
  }

  /** Rebuilds `devices` and forgets a stored choice the new list does not offer. */
  async function refreshDevices(): Promise<void> {
    try {
      devices.value = await listDevices()
    } catch {
      devices.value = []
    }
    deviceId.value = repairedDeviceId(deviceId.value, devices.value)
  }

  async function openMicrophone(): Promise<MediaStream> {
    const audio: MediaTrackConstraints = { channelCount: 1, echoCancellation: true, noiseSuppression: true }
    const wanted = deviceId.value
    if (wanted === '') return navigator.mediaDevices.getUserMedia({ audio })
    try {
      return await navigator.mediaDevices.getUserMedia({ audio: { ...audio, deviceId: { exact: wanted } } })
    } catch (failure) {
      // A refusal is the learner's answer, not a missing device: asking again would not help.
      if ((failure as { name?: unknown } | null)?.name === 'NotAllowedError') throw failure
      deviceId.value = ''
      return navigator.mediaDevices.getUserMedia({ audio })
    }
  }

  async function startInBrowser(mine: number): Promise<boolean> {
    try {
      const opened = await openMicrophone()
      // Cancelled while the browser was asking for the microphone.
      if (mine !== turn) {
        stopTracks(opened)
        return false
      }
      stream = opened
      void refreshDevices()
      chunks = []
      const mimeType = chooseRecorderFormat((type) => MediaRecorder.isTypeSupported(type))
      const created = mimeType ? new MediaRecorder(stream, { mimeType }) : new MediaRecorder(stream)
      created.ondataavailable = (event: BlobEvent) => {
        if (event.data && event.data.size > 0) chunks.push(event.data)
      }
      recorder = created
      created.start()
      phase.value = 'recording'
      return true
    } catch (failure) {
      dropRecorder()
      error.value = browserErrorCode(failure)
      return false
    }
  }

  /** Begins a recording; false when it could not (see `error`) or when one is under way. */
  async function start(): Promise<boolean> {
    if (!supported || phase.value !== 'idle' || starting) return false
    error.value = null
    starting = true
    const mine = ++turn
    try {
      if (path === 'web') return await startInBrowser(mine)
      try {
        await invoke('start_recording', { device: deviceId.value === '' ? null : deviceId.value })
      } catch (failure) {
        error.value = commandError(failure)
        return false
      }
      // Cancelled while the host was opening the microphone. The cancel may have reached the host
      // before the start did, so the recording the start left behind is cancelled again.
      if (mine !== turn) {
        invoke('cancel_recording').catch(() => undefined)
        return false
      }
      phase.value = 'recording'
      return true
    } finally {
      starting = false
    }
  }

  async function stopInBrowser(lang: string): Promise<string | null> {
    const current = recorder
    if (!current) return null
    const mimeType = current.mimeType
    await new Promise<void>((resolve) => {
      current.onstop = () => resolve()
      if (current.state === 'inactive') resolve()
      else current.stop()
    })
    dropRecorder()
    const recording = new Blob(chunks, mimeType ? { type: mimeType } : {})
    chunks = []
    if (recording.size < MIN_SPEECH_BYTES) throw 'no_speech'

    const abort = new AbortController()
    const timer = setTimeout(() => abort.abort(), SPEECH_TIME_LIMIT_MS)
    let response: Response
    let body: unknown
    try {
      response = await fetch(`/api/speech?lang=${encodeURIComponent(lang)}`, {
        method: 'POST',
        headers: { 'Content-Type': mimeType || 'application/octet-stream' },
        body: recording,
        credentials: 'same-origin',
        signal: abort.signal,
      })
      body = await response.json().catch(() => undefined)
    } catch {
      throw 'recognition'
    } finally {
      clearTimeout(timer)
    }
    const outcome = speechReplyOutcome({ ok: response.ok, status: response.status, statusText: response.statusText, body })
    if ('error' in outcome) throw outcome.error
    return outcome.text
  }

  /** Ends the recording and returns the recognised text (possibly empty), or null on failure. */
  async function stop(lang: string): Promise<string | null> {
    if (phase.value !== 'recording') return null
    phase.value = 'transcribing'
    const mine = turn
    try {
      if (path === 'web') return await stopInBrowser(lang)
      return await invoke<string>('stop_recording_and_transcribe', { lang })
    } catch (failure) {
      if (mine === turn) error.value = commandError(failure)
      return null
    } finally {
      if (mine === turn) phase.value = 'idle'
    }
  }

  /** Abandons whatever is going on; a stop already waiting for its answer still gets it. */
  function cancel(): void {
    if (phase.value === 'idle' && !starting) return
    turn++
    phase.value = 'idle'
    if (!supported) return
    if (path === 'web') {
      const current = recorder
      if (current && current.state === 'recording') {
        current.onstop = null
        current.stop()
      }
      dropRecorder()
      chunks = []
      return
    }
    invoke('cancel_recording').catch(() => undefined)
  }

  return { supported, phase, error, devices, deviceId, start, stop, cancel, refreshDevices }
})

export type RecognitionClient = ReturnType<typeof useRecognitionClient>
