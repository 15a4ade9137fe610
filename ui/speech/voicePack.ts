// Voice packs: the recorded clips of one language and voice, as two resources. The data file
// holds the MP3 clips back to back; the index file is a JSON object from clip key to
// [offset, length] in the data file. Pure functions, no Vue: the voice player and the pack
// builder's tests share them.

import { sha1 } from './sha1'

export type PackGender = 'f' | 'm'

/** Clip key to [offset, length] of the clip in the data file. */
export type PackIndex = Record<string, unknown>

export interface VoicePack {
  index: PackIndex
  data: Uint8Array
}

/** [index key, data key] of a language's pack; any gender but "m" is the female pack. */
export function voicePackKeys(lang: string, gender: string): [string, string] {
  const base = `voices/${lang}${gender === 'm' ? '-m' : ''}`
  return [`${base}.json`, `${base}.bin`]
}

/** The first 6 bytes of SHA-1 over the UTF-8 of `lang|text`, as 12 lower-case hex digits. */
export function clipKey(lang: string, text: string): string {
  const digest = sha1(new TextEncoder().encode(`${lang}|${text}`))
  return Array.from(digest.subarray(0, 6), (byte) => byte.toString(16).padStart(2, '0')).join('')
}

/** A pack from the bytes of its two files, or null when the index is not a JSON object. */
export function parseVoicePack(indexBytes: Uint8Array, data: Uint8Array): VoicePack | null {
  let index: unknown
  try {
    index = JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(indexBytes))
  } catch {
    return null
  }
  if (typeof index !== 'object' || index === null || Array.isArray(index)) return null
  return { index: index as PackIndex, data }
}

/** The clip's bytes (a view into the data, not a copy), or null when the pack lacks it. */
export function clipBytes(pack: VoicePack, lang: string, text: string): Uint8Array | null {
  const range = pack.index[clipKey(lang, text)]
  if (!Array.isArray(range) || range.length !== 2) return null
  const [offset, length] = range as unknown[]
  // A range outside the data would play a truncated or foreign clip: treat it as no clip.
  if (!Number.isSafeInteger(offset) || !Number.isSafeInteger(length)) return null
  const start = offset as number
  const size = length as number
  if (start < 0 || size <= 0 || start + size > pack.data.length) return null
  return pack.data.subarray(start, start + size)
}

/** Playback rate of a recorded clip: the default speech rate 0.9 plays at recorded speed. */
export function clipRate(speechRate: number, slow: boolean): number {
  if (slow) return 0.7
  return Math.min(1.4, Math.max(0.6, speechRate / 0.9))
}

/** Rate given to the system's speech synthesis. */
export function systemRate(speechRate: number, slow: boolean): number {
  return slow ? Math.min(speechRate, 0.6) : speechRate
}
