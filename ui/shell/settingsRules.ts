// The invariants of the learner's language and voice choices, kept free of Vue so they can be
// checked on their own.

import { firstOtherLang, RELEASED_LANGS, type LangCode } from './languages'

export type VoiceGender = 'f' | 'm'

export interface LanguageChoices {
  native: string
  uiLang: string
  target: string
  voiceGender: string
}

export interface NormalisedChoices {
  native: LangCode
  uiLang: 'auto' | LangCode
  target: LangCode
  voiceGender: VoiceGender
}

/** Repairs the values read at start, in a fixed order: each step sees the previous ones' result. */
export function normaliseChoices(stored: LanguageChoices, released: readonly LangCode[] = RELEASED_LANGS): NormalisedChoices {
  const isReleased = (code: string): code is LangCode => (released as readonly string[]).includes(code)
  const native = isReleased(stored.native) ? stored.native : 'fr'
  const uiLang = stored.uiLang === 'auto' || isReleased(stored.uiLang) ? stored.uiLang : 'auto'
  let target: LangCode = isReleased(stored.target) ? stored.target : 'en'
  const voiceGender = stored.voiceGender === 'f' || stored.voiceGender === 'm' ? stored.voiceGender : 'f'
  if (target === native) target = firstOtherLang(native, released)
  return { native, uiLang: uiLang as 'auto' | LangCode, target, voiceGender }
}

/** Choices offered on the settings screen. */
export const SPEECH_RATE = { min: 0.5, max: 1.2, step: 0.05 } as const
export const DAILY_GOALS = [20, 50, 100, 200, 300, 500, 750, 1000, 1500, 2000, 2500] as const

/** A speech rate the slider offers: a number out of range is brought to the nearest end, then to the nearest step. */
export function repairSpeechRate(rate: number, fallback = 0.9): number {
  if (!Number.isFinite(rate)) return fallback
  const within = Math.min(SPEECH_RATE.max, Math.max(SPEECH_RATE.min, rate))
  const steps = Math.round((within - SPEECH_RATE.min) / SPEECH_RATE.step)
  // Rounded to two decimals so that the stored text reads "0.95", not "0.9500000000000001".
  return Math.round((SPEECH_RATE.min + steps * SPEECH_RATE.step) * 100) / 100
}

/** A daily goal of the list: any other number becomes the nearest goal of the list (the smaller on a tie). */
export function repairDailyGoal(goal: number, fallback = 50): number {
  if (!Number.isFinite(goal)) return fallback
  let best: number = DAILY_GOALS[0]
  for (const candidate of DAILY_GOALS) if (Math.abs(candidate - goal) < Math.abs(best - goal)) best = candidate
  return best
}
