// Speaks words and sentences: the recorded clip of the exact text from the language's voice pack
// when there is one, else the system's speech synthesis. Keeps the packs of the learner's two
// languages downloaded and loaded. Only the latest `speak` ever makes sound.

import { defineStore } from 'pinia'
import { reactive, ref, shallowRef, watch } from 'vue'
import { stripNotes } from '../games/answers'
import { isLangCode, LANGUAGES } from '../shell/languages'
import { isFeatureReleased } from '../shell/release'
import { useSettings } from '../shell/settings'
import { useResourceClient } from './resourceClient'
import { clipBytes, clipRate, parseVoicePack, systemRate, voicePackKeys, type PackGender, type VoicePack } from './voicePack'

export interface SpeakOptions {
  slow?: boolean
}

function speechLocale(lang: string): string {
  return isLangCode(lang) ? LANGUAGES[lang].speech : lang
}

function synthesis(): SpeechSynthesis | undefined {
  return typeof window === 'undefined' ? undefined : window.speechSynthesis
}

export const useVoicePlayer = defineStore('voicePlayer', () => {
  const settings = useSettings()
  const resources = useResourceClient()

  /** True whenever the interface runs in a window. */
  const supported = typeof window !== 'undefined'
  /** The system's speech-synthesis voices. */
  const voices = shallowRef<SpeechSynthesisVoice[]>([])
  /** True from the start of `speak` until its clip or utterance ended or was stopped. */
  const speaking = ref(false)
  /** By language: the last attempt to load its pack found none. */
  const packMissing = reactive<Record<string, boolean>>({})

  // Increased by every stop (and so by every speak): a speak that sees it changed gives up.
  let generation = 0
  // Ends what is sounding now (clip or utterance), counting it as played.
  let interrupt: (() => void) | null = null
  const packs = new Map<string, Promise<VoicePack | null>>()

  function effectiveGender(): PackGender {
    return isFeatureReleased('voixMasculine') && settings.voiceGender === 'm' ? 'm' : 'f'
  }

  async function loadPack(lang: string, gender: PackGender): Promise<VoicePack | null> {
    if (!resources.available) return null
    const [indexKey, dataKey] = voicePackKeys(lang, gender)
    const [index, data] = await Promise.all([resources.read(indexKey), resources.read(dataKey)])
    if (!index || !data) return null
    return parseVoicePack(index, data)
  }

  // A male voice that is not installed (yet) gives way to the female one.
  async function loadWithFallback(lang: string, gender: PackGender): Promise<VoicePack | null> {
    const pack = await loadPack(lang, gender)
    return pack ?? (gender === 'm' ? loadPack(lang, 'f') : null)
  }

  // A pack is a whole audio data file (tens of megabytes): only those of the current pair in the
  // current voice type are kept. Another language's pack (a voice tried on the settings screen)
  // is loaded for the one use and not kept.
  function keptKeys(): Set<string> {
    const gender = effectiveGender()
    return new Set([`${settings.native}-${gender}`, `${settings.target}-${gender}`])
  }

  function dropOtherPacks(): void {
    const kept = keptKeys()
    for (const key of [...packs.keys()]) if (!kept.has(key)) packs.delete(key)
  }

  // The latest load of each language: an earlier one that ends after it (started before the cache
  // was emptied, or for a pair since left) must not mark the language with its older finding.
  const latestLoad = new Map<string, number>()
  let loads = 0

  /** The language's pack for the current gender; concurrent requests share one load. */
  function packFor(lang: string): Promise<VoicePack | null> {
    const gender = effectiveGender()
    const cacheKey = `${lang}-${gender}`
    const cached = packs.get(cacheKey)
    if (cached) return cached
    const ticket = ++loads
    latestLoad.set(lang, ticket)
    const pending = loadWithFallback(lang, gender).then((pack) => {
      if (latestLoad.get(lang) === ticket) packMissing[lang] = pack === null
      // A missing pack is asked for again next time: it may have been downloaded since.
      if (!pack && packs.get(cacheKey) === pending) packs.delete(cacheKey)
      return pack
    })
    if (keptKeys().has(cacheKey)) packs.set(cacheKey, pending)
    return pending
  }

  function requestBothPacks(): void {
    void packFor(settings.native)
    void packFor(settings.target)
  }

  function refreshVoices(): void {
    voices.value = synthesis()?.getVoices() ?? []
  }

  /** The system voice for a language: its speech locale and local first. */
  function voiceFor(lang: string): SpeechSynthesisVoice | undefined {
    const locale = speechLocale(lang).toLowerCase()
    const candidates = voices.value.filter((voice) => voice.lang.toLowerCase().replace('_', '-').startsWith(lang))
    return (
      candidates.find((voice) => voice.lang.toLowerCase().replace('_', '-') === locale && voice.localService) ??
      candidates.find((voice) => voice.localService) ??
      candidates[0]
    )
  }

  function hasVoice(lang: string): boolean {
    return !(packMissing[lang] === true && voiceFor(lang) === undefined)
  }

  /** Plays a clip; true when it played (ended, stopped, or failed after it had started). */
  function playClip(bytes: Uint8Array, slow: boolean): Promise<boolean> {
    if (typeof Audio === 'undefined') return Promise.resolve(false)
    const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: 'audio/mpeg' }))
    const audio = new Audio(url)
    audio.preservesPitch = true
    audio.playbackRate = clipRate(settings.speechRate, slow)
    return new Promise((resolve) => {
      let started = false
      let finished = false
      const finish = (played: boolean) => {
        if (finished) return
        finished = true
        if (interrupt === stopClip) interrupt = null
        audio.pause()
        audio.removeAttribute('src')
        audio.load()
        URL.revokeObjectURL(url)
        resolve(played)
      }
      const stopClip = () => finish(true)
      interrupt = stopClip
      audio.addEventListener('playing', () => (started = true))
      audio.addEventListener('ended', () => finish(true))
      audio.addEventListener('error', () => finish(started))
      audio.play().then(
        () => (started = true),
        () => finish(false),
      )
    })
  }

  /** Speaks with the system synthesis; resolves when the utterance ends, fails or is stopped. */
  function speakWithSystem(text: string, lang: string, slow: boolean, g: number): Promise<void> {
    const synth = synthesis()
    if (!synth || typeof SpeechSynthesisUtterance === 'undefined') {
      speaking.value = false
      return Promise.resolve()
    }
    const utterance = new SpeechSynthesisUtterance(stripNotes(text))
    utterance.lang = speechLocale(lang)
    const voice = voiceFor(lang)
    if (voice) utterance.voice = voice
    utterance.rate = systemRate(settings.speechRate, slow)
    return new Promise((resolve) => {
      const done = () => {
        if (interrupt === done) interrupt = null
        if (generation === g) speaking.value = false
        resolve()
      }
      utterance.onend = done
      utterance.onerror = done
      interrupt = done
      synth.speak(utterance)
    })
  }

  /** Speaks the text; completes when the speech ended, failed or was superseded. */
  async function speak(text: string, lang: string, options: SpeakOptions = {}): Promise<void> {
    if (!supported) return
    const slow = options.slow ?? false
    stop()
    const g = generation
    speaking.value = true
    const pack = await packFor(lang)
    const clip = pack ? clipBytes(pack, lang, text) : null
    if (generation !== g) return
    if (clip && (await playClip(clip, slow))) {
      if (generation === g) speaking.value = false
      return
    }
    if (generation !== g) return
    await speakWithSystem(text, lang, slow, g)
  }

  /** Silences everything at once; pending `speak` calls end without sound. */
  function stop(): void {
    generation++
    const hook = interrupt
    interrupt = null
    hook?.()
    synthesis()?.cancel()
    speaking.value = false
  }

  if (supported) {
    refreshVoices()
    synthesis()?.addEventListener?.('voiceschanged', refreshVoices)
    watch(
      [() => settings.native, () => settings.target, effectiveGender],
      () => {
        dropOtherPacks()
        requestBothPacks()
        const gender = effectiveGender()
        void resources.ensure([...voicePackKeys(settings.native, gender), ...voicePackKeys(settings.target, gender)])
      },
      { immediate: true },
    )
    watch(
      () => resources.revision,
      () => {
        packs.clear()
        requestBothPacks()
      },
    )
  }

  return { supported, voices, speaking, packMissing, voiceFor, hasVoice, speak, stop }
})

export type VoicePlayer = ReturnType<typeof useVoicePlayer>
