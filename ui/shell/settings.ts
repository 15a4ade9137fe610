// The learner's eight preferences. One shared store; screens read and assign the fields directly,
// and every assignment is written to the key-value store at once.

import { defineStore } from 'pinia'
import { watch } from 'vue'
import { KEYS } from './keys'
import { defaultNativeLang, firstOtherLang, RELEASED_LANGS, type LangCode } from './languages'
import { reloadPersisted, usePersisted } from './persisted'
import { normaliseChoices, repairDailyGoal, repairSpeechRate, type VoiceGender } from './settingsRules'

function systemLanguage(): string | undefined {
  return typeof navigator === 'undefined' ? undefined : navigator.language
}

export const useSettings = defineStore('settings', () => {
  /** The language the learner speaks. */
  const native = usePersisted<LangCode>(KEYS.native, defaultNativeLang(systemLanguage()))
  /** The interface language: "auto" (follow `native`) or a language code. */
  const uiLang = usePersisted<'auto' | LangCode>(KEYS.uiLang, 'auto')
  /** The language being learnt; never equal to `native`. */
  const target = usePersisted<LangCode>(KEYS.target, 'en')
  /** Sound effects on. */
  const sound = usePersisted(KEYS.sound, true)
  /** Voice speed factor. */
  const speechRate = usePersisted(KEYS.speechRate, 0.9)
  /** Experience points per day. */
  const dailyGoal = usePersisted(KEYS.dailyGoal, 50)
  /** Read words and sentences aloud on their own. */
  const autoSpeak = usePersisted(KEYS.autoSpeak, true)
  /** Recorded voice type: "f" or "m". */
  const voiceGender = usePersisted<VoiceGender>(KEYS.voiceGender, 'f')

  // The values read at start, and any value arriving later from another writer (the
  // synchronisation, another window), go through the same repair: a language outside the
  // released ones, a voice type, a speech rate or a goal the settings screen does not offer.
  function repairChoices(): void {
    const stored = { native: native.value, uiLang: uiLang.value, target: target.value, voiceGender: voiceGender.value }
    const repaired = normaliseChoices(stored)
    // Two equal but valid languages are left to the exclusion rule below, which knows which of
    // the two was just chosen.
    const invalid =
      repaired.native !== stored.native || repaired.uiLang !== stored.uiLang || repaired.voiceGender !== stored.voiceGender ||
      !RELEASED_LANGS.includes(stored.target)
    if (!invalid) return
    native.value = repaired.native
    uiLang.value = repaired.uiLang
    target.value = repaired.target
    voiceGender.value = repaired.voiceGender
  }
  function repairNumber(field: typeof speechRate, repair: (value: number) => number): void {
    const repaired = repair(field.value)
    if (repaired !== field.value) field.value = repaired
  }

  const atStart = normaliseChoices({ native: native.value, uiLang: uiLang.value, target: target.value, voiceGender: voiceGender.value })
  native.value = atStart.native
  uiLang.value = atStart.uiLang
  target.value = atStart.target
  voiceGender.value = atStart.voiceGender
  repairNumber(speechRate, repairSpeechRate)
  repairNumber(dailyGoal, repairDailyGoal)
  for (const field of [native, uiLang, target, voiceGender] as const) watch(field, repairChoices, { flush: 'sync' })
  watch(speechRate, () => repairNumber(speechRate, repairSpeechRate), { flush: 'sync' })
  watch(dailyGoal, () => repairNumber(dailyGoal, repairDailyGoal), { flush: 'sync' })

  // The two languages never stay equal: the one not just chosen gives way. Before it does, it is
  // re-read, because a synchronisation writes both keys before announcing them one by one, and
  // the other one may already hold a value that resolves the conflict.
  let swapping = false
  function keepApart(chosen: typeof native, other: typeof native, otherKey: string): void {
    if (swapping || chosen.value !== other.value) return
    reloadPersisted(otherKey)
    if (chosen.value === other.value) other.value = firstOtherLang(chosen.value)
  }
  watch(native, () => keepApart(native, target, KEYS.target), { flush: 'sync' })
  watch(target, () => keepApart(target, native, KEYS.native), { flush: 'sync' })

  /** Exchanges the two languages in one step. */
  function swap(): void {
    swapping = true
    try {
      ;[native.value, target.value] = [target.value, native.value]
    } finally {
      swapping = false
    }
  }

  return { native, uiLang, target, sound, speechRate, dailyGoal, autoSpeak, voiceGender, swap }
})
