// What the voices card shows for one language: a status line and one button, decided from the
// voice pack's download state and the system's voices.

export type VoiceStatus =
  | { kind: 'downloading'; percent: number }
  | { kind: 'installed' }
  | { kind: 'error' }
  | { kind: 'fallback'; voiceName: string }
  | { kind: 'missing' }

export interface PackState {
  downloading: boolean
  percent: number
  installed: boolean
  failed: boolean
  /** The system voice that would speak the language, if any. */
  systemVoice: string | undefined
}

/** The first case that holds, in the order the learner needs to know them. */
export function voiceStatus(pack: PackState): VoiceStatus {
  if (pack.downloading) return { kind: 'downloading', percent: pack.percent }
  if (pack.installed) return { kind: 'installed' }
  if (pack.failed) return { kind: 'error' }
  if (pack.systemVoice !== undefined) return { kind: 'fallback', voiceName: pack.systemVoice }
  return { kind: 'missing' }
}

/** The download button is offered while the pack can be fetched and is not there yet; otherwise
 * the test button is. */
export function offersDownload(pack: PackState, downloadsPossible: boolean, listedInCatalogue: boolean): boolean {
  return downloadsPossible && !pack.installed && listedInCatalogue && !pack.downloading
}

/** The line draws the eye while there is nothing installed and nothing coming. */
export function needsAttention(status: VoiceStatus): boolean {
  return status.kind !== 'installed' && status.kind !== 'downloading'
}
