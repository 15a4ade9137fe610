// Stand-ins for the browser's microphone in unit tests: getUserMedia and enumerateDevices of
// navigator.mediaDevices, and a MediaRecorder that delivers the bytes a test gives it.

import { vi } from 'vitest'

export class FakeTrack {
  stopped = false
  stop(): void {
    this.stopped = true
  }
}

export class FakeStream {
  readonly tracks = [new FakeTrack()]
  constructor(readonly constraints: MediaStreamConstraints) {}
  getTracks(): FakeTrack[] {
    return this.tracks
  }
}

/** A DOMException-like failure with the browser's error name. */
export function browserError(name: string, message = ''): Error {
  const error = new Error(message)
  error.name = name
  return error
}

export class FakeMediaRecorder {
  static created: FakeMediaRecorder[] = []
  static supportedTypes = new Set(['audio/webm;codecs=opus', 'audio/webm'])
  /** What the next recorder delivers when stopped: one chunk per entry. */
  static nextChunks: number[] = [5000]

  static isTypeSupported(type: string): boolean {
    return FakeMediaRecorder.supportedTypes.has(type)
  }

  state: 'inactive' | 'recording' = 'inactive'
  readonly mimeType: string
  ondataavailable: ((event: { data: Blob }) => void) | null = null
  onstop: (() => void) | null = null

  constructor(
    readonly stream: FakeStream,
    options?: { mimeType?: string },
  ) {
    this.mimeType = options?.mimeType ?? ''
    FakeMediaRecorder.created.push(this)
  }

  start(): void {
    this.state = 'recording'
  }

  stop(): void {
    this.state = 'inactive'
    const chunks = FakeMediaRecorder.nextChunks
    queueMicrotask(() => {
      // An empty chunk as browsers sometimes deliver, which must not count.
      this.ondataavailable?.({ data: new Blob([]) })
      for (const size of chunks) this.ondataavailable?.({ data: new Blob([new Uint8Array(size)]) })
      this.onstop?.()
    })
  }
}

export class FakeMicrophone {
  devices: { kind: string; deviceId: string; label: string }[] = []
  /** Failures getUserMedia throws, consumed one per call; an empty list opens the microphone. */
  failures: Error[] = []
  /** Failures thrown only when a given device is required. */
  missingDevices = new Set<string>()
  opened: FakeStream[] = []
  requests: MediaStreamConstraints[] = []
  /** getUserMedia waits for this before answering. */
  gate: Promise<void> = Promise.resolve()

  install(): this {
    FakeMediaRecorder.created = []
    FakeMediaRecorder.nextChunks = [5000]
    FakeMediaRecorder.supportedTypes = new Set(['audio/webm;codecs=opus', 'audio/webm'])
    vi.stubGlobal('MediaRecorder', FakeMediaRecorder)
    vi.stubGlobal('navigator', {
      ...navigator,
      mediaDevices: {
        getUserMedia: async (constraints: MediaStreamConstraints) => {
          this.requests.push(constraints)
          await this.gate
          const failure = this.failures.shift()
          if (failure) throw failure
          const wanted = (constraints.audio as { deviceId?: { exact: string } }).deviceId?.exact
          if (wanted !== undefined && this.missingDevices.has(wanted)) throw browserError('OverconstrainedError')
          const stream = new FakeStream(constraints)
          this.opened.push(stream)
          return stream
        },
        enumerateDevices: async () => this.devices,
      },
    })
    return this
  }
}
