// Stand-ins for the web view's audio element and speech synthesis in unit tests.

import { vi } from 'vitest'

/** How the next audio element answers `play()`. */
export type PlayOutcome = 'start' | 'refuse'

export class FakeAudio {
  static created: FakeAudio[] = []
  static nextOutcome: PlayOutcome = 'start'

  src: string
  playbackRate = 1
  preservesPitch = false
  paused = true
  released = false
  private readonly handlers: Record<string, (() => void)[]> = {}

  constructor(src: string) {
    this.src = src
    FakeAudio.created.push(this)
  }

  addEventListener(name: string, handler: () => void): void {
    ;(this.handlers[name] ??= []).push(handler)
  }

  play(): Promise<void> {
    if (FakeAudio.nextOutcome === 'refuse') return Promise.reject(new DOMException('blocked', 'NotAllowedError'))
    this.paused = false
    queueMicrotask(() => this.emit('playing'))
    return Promise.resolve()
  }

  pause(): void {
    this.paused = true
  }

  removeAttribute(name: string): void {
    if (name === 'src') this.src = ''
  }

  load(): void {
    this.released = this.src === ''
  }

  emit(name: string): void {
    for (const handler of this.handlers[name] ?? []) handler()
  }
}

export class FakeUtterance {
  lang = ''
  rate = 1
  voice: SpeechSynthesisVoice | null = null
  onend: (() => void) | null = null
  onerror: (() => void) | null = null
  constructor(readonly text: string) {}
}

export function systemVoice(lang: string, name: string, localService = true): SpeechSynthesisVoice {
  return { lang, name, localService, default: false, voiceURI: name } as SpeechSynthesisVoice
}

export class FakeSynthesis {
  spoken: FakeUtterance[] = []
  cancelled = 0
  voices: SpeechSynthesisVoice[] = []
  private listeners: (() => void)[] = []

  speak(utterance: FakeUtterance): void {
    this.spoken.push(utterance)
  }
  cancel(): void {
    this.cancelled++
  }
  getVoices(): SpeechSynthesisVoice[] {
    return this.voices
  }
  addEventListener(_name: string, listener: () => void): void {
    this.listeners.push(listener)
  }
  announceVoices(voices: SpeechSynthesisVoice[]): void {
    this.voices = voices
    for (const listener of this.listeners) listener()
  }
}

/** Installs fresh fakes; returns the synthesis (null: the platform has none). */
export function installSpeechFakes(withSynthesis = true): FakeSynthesis | null {
  FakeAudio.created = []
  FakeAudio.nextOutcome = 'start'
  vi.stubGlobal('Audio', FakeAudio)
  const synthesis = withSynthesis ? new FakeSynthesis() : null
  vi.stubGlobal('speechSynthesis', synthesis ?? undefined)
  vi.stubGlobal('SpeechSynthesisUtterance', withSynthesis ? FakeUtterance : undefined)
  return synthesis
}
