// The five sound effects, synthesised on the fly: no audio files to ship, and each effect starts
// within the same frame as the answer that triggers it.

import { useSettings } from './settings'

export type SoundName = 'correct' | 'wrong' | 'flip' | 'pop' | 'win'

export interface Tone {
  frequency: number
  start: number
  duration: number
  type: OscillatorType
  gain: number
}

function tone(frequency: number, start: number, duration: number, type: OscillatorType = 'sine', gain = 0.15): Tone {
  return { frequency, start, duration, type, gain }
}

export const SOUNDS: Readonly<Record<SoundName, readonly Tone[]>> = {
  correct: [tone(660, 0, 0.1), tone(880, 0.09, 0.16)],
  wrong: [tone(220, 0, 0.16, 'sawtooth', 0.08), tone(170, 0.13, 0.22, 'sawtooth', 0.08)],
  flip: [tone(520, 0, 0.05, 'triangle', 0.08)],
  pop: [tone(740, 0, 0.06, 'triangle', 0.09)],
  win: [tone(523, 0, 0.14), tone(659, 0.13, 0.14), tone(784, 0.26, 0.14), tone(1047, 0.39, 0.3)],
}

// An exponential ramp cannot start from or reach zero, so silence is this small gain.
const SILENT = 0.0001
const ATTACK = 0.015
const RELEASE_MARGIN = 0.02

type ContextFactory = () => AudioContext | null

function platformContext(): AudioContext | null {
  const Ctor =
    typeof window === 'undefined'
      ? undefined
      : (window.AudioContext ?? (window as unknown as { webkitAudioContext?: typeof AudioContext }).webkitAudioContext)
  if (!Ctor) return null
  try {
    return new Ctor()
  } catch {
    return null
  }
}

let createContext: ContextFactory = platformContext
// One output context for the whole run, created on the first effect: browsers limit how many
// may exist, and creating one before any user gesture only yields a suspended one.
let context: AudioContext | null | undefined

/** Replaces how the output context is made; for tests, which record what is scheduled. */
export function setAudioContextFactory(factory: ContextFactory): void {
  createContext = factory
  context = undefined
}

function outputContext(): AudioContext | null {
  if (context === undefined) context = createContext()
  if (context && context.state === 'suspended') void context.resume().catch(() => {})
  return context
}

function schedule(ctx: AudioContext, t: Tone): void {
  const at = ctx.currentTime + t.start
  const end = at + t.duration
  const oscillator = ctx.createOscillator()
  const gain = ctx.createGain()
  oscillator.type = t.type
  oscillator.frequency.setValueAtTime(t.frequency, at)
  gain.gain.setValueAtTime(SILENT, at)
  gain.gain.exponentialRampToValueAtTime(t.gain, at + ATTACK)
  gain.gain.exponentialRampToValueAtTime(SILENT, end)
  oscillator.connect(gain)
  gain.connect(ctx.destination)
  oscillator.start(at)
  oscillator.stop(end + RELEASE_MARGIN)
}

/** Plays an effect, unless sound effects are off or there is no audio output. */
export function play(name: SoundName): void {
  if (!useSettings().sound) return
  const ctx = outputContext()
  if (!ctx) return
  try {
    for (const t of SOUNDS[name]) schedule(ctx, t)
  } catch (error) {
    // A sound is decoration; a broken audio stack must never break the game that asked for it.
    console.warn('[talvino] sound effect failed', error)
  }
}
