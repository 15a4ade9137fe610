// The speaking game's rules that need no screen: its modes, how many items a session has, the
// resource it needs, and how a microphone is named in the choice.

import type { DeviceEntry } from '../../speech/recognition'

export type SpeakingMode = 'mots' | 'phrases'

/** Items drawn for one session. */
export const ITEMS_PER_SESSION = 10

/** The recognition model the game needs installed. */
export const MODEL_KEYS: readonly string[] = ['whisper/ggml-small.bin']

/** The stored mode; anything else than "phrases" plays words. */
export function modeOf(stored: string): SpeakingMode {
  return stored === 'phrases' ? 'phrases' : 'mots'
}

/** A microphone as the choice lists it: its label, or the default's name with its label. */
export function micLabel(entry: DeviceEntry, defaultName: string): string {
  if (entry.id !== '') return entry.label
  return entry.label === '' ? defaultName : `${defaultName} (${entry.label})`
}
