import { beforeEach, describe, expect, it } from 'vitest'
import { useSettings } from './settings'
import { play, setAudioContextFactory, type SoundName } from './sounds'
import { useFreshStores } from '../testing/freshStores'

// A stand-in output context that records every scheduled call, so the test reads back exactly
// what a listener would hear.
interface Recorded {
  type: string
  frequency: number
  start: number
  stop: number
  gains: Array<[string, number, number]>
}

class RecordingContext {
  currentTime = 10
  state: AudioContextState = 'running'
  resumed = 0
  oscillators: Recorded[] = []
  destination = {}

  resume(): Promise<void> {
    this.resumed++
    this.state = 'running'
    return Promise.resolve()
  }

  createOscillator() {
    const rec: Recorded = { type: '', frequency: 0, start: -1, stop: -1, gains: [] }
    this.oscillators.push(rec)
    return {
      set type(value: string) {
        rec.type = value
      },
      frequency: { setValueAtTime: (v: number) => void (rec.frequency = v) },
      connect: () => {},
      start: (at: number) => void (rec.start = at),
      stop: (at: number) => void (rec.stop = at),
    }
  }

  // Each tone makes one oscillator and then one gain: the gain belongs to the latest oscillator.
  createGain() {
    const rec = this.oscillators[this.oscillators.length - 1]
    return {
      connect: () => {},
      gain: {
        setValueAtTime: (v: number, at: number) => rec.gains.push(['set', v, at]),
        exponentialRampToValueAtTime: (v: number, at: number) => rec.gains.push(['exp', v, at]),
      },
    }
  }
}

useFreshStores()
let ctx: RecordingContext
let created: number

beforeEach(() => {
  ctx = new RecordingContext()
  created = 0
  setAudioContextFactory(() => {
    created++
    return ctx as unknown as AudioContext
  })
})

// [type, frequency, start, duration, peak] per tone.
const table: Array<[SoundName, Array<[string, number, number, number, number]>]> = [
  ['correct', [['sine', 660, 0, 0.1, 0.15], ['sine', 880, 0.09, 0.16, 0.15]]],
  ['wrong', [['sawtooth', 220, 0, 0.16, 0.08], ['sawtooth', 170, 0.13, 0.22, 0.08]]],
  ['flip', [['triangle', 520, 0, 0.05, 0.08]]],
  ['pop', [['triangle', 740, 0, 0.06, 0.09]]],
  [
    'win',
    [
      ['sine', 523, 0, 0.14, 0.15],
      ['sine', 659, 0.13, 0.14, 0.15],
      ['sine', 784, 0.26, 0.14, 0.15],
      ['sine', 1047, 0.39, 0.3, 0.15],
    ],
  ],
]

describe('sound effects', () => {
  it.each(table)('"%s" schedules its tones with the shared envelope', (name, tones) => {
    play(name)
    expect(ctx.oscillators).toHaveLength(tones.length)
    tones.forEach(([type, frequency, start, duration, peak], i) => {
      const rec = ctx.oscillators[i]
      const at = 10 + start
      expect(rec.type).toBe(type)
      expect(rec.frequency).toBe(frequency)
      expect(rec.start).toBeCloseTo(at, 9)
      expect(rec.stop).toBeCloseTo(at + duration + 0.02, 9)
      expect(rec.gains.map(([kind]) => kind)).toEqual(['set', 'exp', 'exp'])
      expect(rec.gains[0][1]).toBe(0.0001)
      expect(rec.gains[0][2]).toBeCloseTo(at, 9)
      expect(rec.gains[1][1]).toBe(peak)
      expect(rec.gains[1][2]).toBeCloseTo(at + 0.015, 9)
      expect(rec.gains[2][1]).toBe(0.0001)
      expect(rec.gains[2][2]).toBeCloseTo(at + duration, 9)
    })
  })

  it('creates one context for the run and resumes it when the system suspended it', () => {
    play('pop')
    ctx.state = 'suspended'
    play('flip')
    expect(created).toBe(1)
    expect(ctx.resumed).toBe(1)
    expect(ctx.oscillators).toHaveLength(2)
  })

  it('stays silent when sound effects are off, without even creating a context', () => {
    useSettings().sound = false
    play('win')
    expect(created).toBe(0)
    expect(ctx.oscillators).toHaveLength(0)
  })

  it('stays silent when the platform has no audio output', () => {
    setAudioContextFactory(() => null)
    expect(() => play('correct')).not.toThrow()
  })
})
