import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { KEYS } from '../shell/keys'
import { runtimeConfig } from '../shell/runtimeConfig'
import { useFreshStores } from '../testing/freshStores'
import { useRecognitionClient } from './recognitionClient'
import { deferred, FakeHost } from './testing/fakeHost'
import { browserError, FakeMediaRecorder, FakeMicrophone } from './testing/fakeMicrophone'

const target = runtimeConfig.target

useFreshStores()

afterEach(() => {
  runtimeConfig.target = target
  vi.unstubAllGlobals()
})

describe('in the native host', () => {
  let host: FakeHost
  /** Errors the next calls of a command fail with, one per call. */
  let failures: Record<string, string[]>

  beforeEach(() => {
    host = new FakeHost().install()
    failures = {}
    const failOr = (command: string, value: unknown) => () => {
      const failure = failures[command]?.shift()
      if (failure) throw failure
      return value
    }
    host.handlers.set('list_input_devices', failOr('list_input_devices', ['Built-in', 'USB mic']))
    host.handlers.set('start_recording', failOr('start_recording', null))
    host.handlers.set('stop_recording_and_transcribe', failOr('stop_recording_and_transcribe', 'bonjour'))
    host.handlers.set('cancel_recording', failOr('cancel_recording', null))
  })

  afterEach(() => host.uninstall())

  it('records and returns the text, passing the chosen device and the language', async () => {
    localStorage.setItem(KEYS.mic, 'USB mic')
    const client = useRecognitionClient()
    expect(client.supported).toBe(true)
    expect(await client.start()).toBe(true)
    expect(client.phase).toBe('recording')
    const text = client.stop('fr')
    expect(client.phase).toBe('transcribing')
    expect(await text).toBe('bonjour')
    expect(client.phase).toBe('idle')
    expect(host.commands('start_recording')[0]!.args).toEqual({ device: 'USB mic' })
    expect(host.commands('stop_recording_and_transcribe')[0]!.args).toEqual({ lang: 'fr' })
  })

  it('asks for the default microphone with null', async () => {
    const client = useRecognitionClient()
    await client.start()
    expect(host.commands('start_recording')[0]!.args).toEqual({ device: null })
  })

  it.each(['mic_timeout', 'no_mic', 'recording_active', 'mic_open: device busy', 'state_locked'])(
    'a start failing with %j keeps the phase idle and the error as the host said it',
    async (failure) => {
      failures.start_recording = [failure]
      const client = useRecognitionClient()
      expect(await client.start()).toBe(false)
      expect(client.phase).toBe('idle')
      expect(client.error).toBe(failure)
    },
  )

  it.each(['no_speech', 'model_missing', 'recognition: whisper_full failed', 'recording_stop', 'no_recording'])(
    'a stop failing with %j returns null, sets the error and goes back to idle',
    async (failure) => {
      failures.stop_recording_and_transcribe = [failure]
      const client = useRecognitionClient()
      await client.start()
      expect(await client.stop('de')).toBeNull()
      expect(client.error).toBe(failure)
      expect(client.phase).toBe('idle')
    },
  )

  it('refuses a start while recording or transcribing, and a stop while idle, changing nothing', async () => {
    const client = useRecognitionClient()
    expect(await client.stop('fr')).toBeNull()
    failures.start_recording = ['no_mic']
    await client.start()
    expect(await client.stop('fr')).toBeNull()
    expect(client.error).toBe('no_mic') // left untouched by the refused stop
    await client.start()
    expect(await client.start()).toBe(false)
    const gate = deferred()
    host.handlers.set('stop_recording_and_transcribe', async () => {
      await gate.promise
      return 'ok'
    })
    const text = client.stop('fr')
    expect(await client.start()).toBe(false)
    gate.resolve()
    expect(await text).toBe('ok')
    expect(host.commands('start_recording')).toHaveLength(2)
  })

  it('a second press while the host is still opening the microphone starts nothing', async () => {
    const gate = deferred()
    host.handlers.set('start_recording', async () => {
      await gate.promise
      return null
    })
    const client = useRecognitionClient()
    const first = client.start()
    expect(await client.start()).toBe(false)
    gate.resolve()
    expect(await first).toBe(true)
    expect(host.commands('start_recording')).toHaveLength(1)
  })

  it('cancel while idle sends nothing; while recording it tells the host and ignores its failure', async () => {
    const client = useRecognitionClient()
    client.cancel()
    await flushPromises()
    expect(host.commands('cancel_recording')).toHaveLength(0)
    await client.start()
    failures.cancel_recording = ['state_locked']
    client.cancel()
    expect(client.phase).toBe('idle')
    await flushPromises()
    expect(host.commands('cancel_recording')).toHaveLength(1)
    expect(client.error).toBeNull()
  })

  it('a stop waiting for its answer still gets it after a cancel, and does not end a newer recording', async () => {
    const gate = deferred()
    host.handlers.set('stop_recording_and_transcribe', async () => {
      await gate.promise
      return 'le chat'
    })
    const client = useRecognitionClient()
    await client.start()
    const text = client.stop('fr')
    client.cancel()
    expect(client.phase).toBe('idle')
    expect(await client.start()).toBe(true)
    gate.resolve()
    expect(await text).toBe('le chat')
    expect(client.phase).toBe('recording')
  })

  it('a cancel during the start leaves no recording behind', async () => {
    const gate = deferred()
    host.handlers.set('start_recording', async () => {
      await gate.promise
      return null
    })
    const client = useRecognitionClient()
    const started = client.start()
    client.cancel()
    gate.resolve()
    expect(await started).toBe(false)
    await flushPromises()
    expect(client.phase).toBe('idle')
    // Once when cancelled, once more after the start came back.
    expect(host.commands('cancel_recording')).toHaveLength(2)
  })

  it('lists the devices, default first, and repairs the stored choice', async () => {
    localStorage.setItem(KEYS.mic, 'Old headset')
    const client = useRecognitionClient()
    await client.refreshDevices()
    expect(client.devices).toEqual([
      { id: '', label: 'Built-in' },
      { id: 'USB mic', label: 'USB mic' },
    ])
    expect(client.deviceId).toBe('')
    await flushPromises()
    expect(localStorage.getItem(KEYS.mic)).toBe('')
  })

  it('an empty or failed device list leaves the devices empty and keeps the stored choice', async () => {
    localStorage.setItem(KEYS.mic, 'USB mic')
    host.handlers.set('list_input_devices', () => [])
    const client = useRecognitionClient()
    await client.refreshDevices()
    expect(client.devices).toEqual([])
    host.handlers.set('list_input_devices', () => {
      throw 'state_locked'
    })
    await client.refreshDevices()
    expect(client.devices).toEqual([])
    expect(client.deviceId).toBe('USB mic')
  })
})

describe('in a desktop build opened in a plain browser', () => {
  it('is not supported and does nothing', async () => {
    runtimeConfig.target = 'desktop'
    const client = useRecognitionClient()
    expect(client.supported).toBe(false)
    expect(await client.start()).toBe(false)
    expect(client.phase).toBe('idle')
    client.cancel()
    await client.refreshDevices()
    expect(client.devices).toEqual([])
  })
})

describe('in the web build', () => {
  let mic: FakeMicrophone
  let requests: { url: string; init: RequestInit }[]
  let reply: () => Response | Promise<Response>

  beforeEach(() => {
    runtimeConfig.target = 'web'
    mic = new FakeMicrophone().install()
    requests = []
    reply = () => Response.json({ text: ' guten Tag ' })
    vi.stubGlobal('fetch', async (url: string, init: RequestInit) => {
      requests.push({ url, init })
      return reply()
    })
  })

  it('records with the preferred format and sends the exact bytes to the speech service', async () => {
    FakeMediaRecorder.nextChunks = [1500, 1500]
    const client = useRecognitionClient()
    expect(client.supported).toBe(true)
    expect(await client.start()).toBe(true)
    expect(mic.requests[0]).toEqual({ audio: { channelCount: 1, echoCancellation: true, noiseSuppression: true } })
    const recorder = FakeMediaRecorder.created[0]!
    expect(recorder.mimeType).toBe('audio/webm;codecs=opus')
    expect(await client.stop('de')).toBe('guten Tag')
    expect(client.phase).toBe('idle')
    expect(requests).toHaveLength(1)
    const { url, init } = requests[0]!
    expect(url).toBe('/api/speech?lang=de')
    expect(init.method).toBe('POST')
    expect((init.headers as Record<string, string>)['Content-Type']).toBe('audio/webm;codecs=opus')
    expect((init.body as Blob).size).toBe(3000)
    expect(mic.opened[0]!.tracks.every((track) => track.stopped)).toBe(true)
  })

  it('lets the recorder choose when no format is supported, and sends octet-stream then', async () => {
    FakeMediaRecorder.supportedTypes = new Set()
    const client = useRecognitionClient()
    await client.start()
    await client.stop('fr')
    expect((requests[0]!.init.headers as Record<string, string>)['Content-Type']).toBe('application/octet-stream')
  })

  it('a recording under 2000 bytes is "no_speech" and never sent', async () => {
    FakeMediaRecorder.nextChunks = [1999]
    const client = useRecognitionClient()
    await client.start()
    expect(await client.stop('fr')).toBeNull()
    expect(client.error).toBe('no_speech')
    expect(requests).toHaveLength(0)
  })

  it.each([
    ['status text no_speech', () => new Response('', { status: 422, statusText: 'no_speech' }), 'no_speech'],
    ['statusMessage no_speech', () => Response.json({ statusMessage: 'no_speech' }, { status: 400 }), 'no_speech'],
    ['503', () => new Response('down', { status: 503 }), 'service_unavailable'],
    ['401', () => Response.json({ statusMessage: 'login' }, { status: 401 }), 'login'],
    ['500', () => new Response('oops', { status: 500 }), 'recognition'],
    ['no reply', () => Promise.reject(new TypeError('Failed to fetch')), 'recognition'],
  ])('a reply of %s gives %j', async (_, answer, code) => {
    reply = answer
    const client = useRecognitionClient()
    await client.start()
    expect(await client.stop('fr')).toBeNull()
    expect(client.error).toBe(code)
    expect(client.phase).toBe('idle')
  })

  it('gives up on the service after 90 seconds', async () => {
    vi.useFakeTimers()
    try {
      reply = () => new Promise<Response>(() => {})
      vi.stubGlobal('fetch', (url: string, init: RequestInit) =>
        new Promise<Response>((_, reject) => init.signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError')))),
      )
      const client = useRecognitionClient()
      await client.start()
      const text = client.stop('fr')
      await vi.advanceTimersByTimeAsync(89_999)
      expect(client.phase).toBe('transcribing')
      await vi.advanceTimersByTimeAsync(1)
      expect(await text).toBeNull()
      expect(client.error).toBe('recognition')
    } finally {
      vi.useRealTimers()
    }
  })

  it.each([
    ['NotAllowedError', 'mic_open'],
    ['SecurityError', 'mic_open'],
    ['NotFoundError', 'no_mic'],
    ['NotReadableError', 'mic_busy'],
    ['AbortError', 'mic_busy'],
    ['TypeError', 'other: TypeError bad constraints'],
  ])('a microphone refusing with %s gives %j', async (name, code) => {
    mic.failures = [browserError(name, 'bad constraints')]
    const client = useRecognitionClient()
    expect(await client.start()).toBe(false)
    expect(client.error).toBe(code)
    expect(client.phase).toBe('idle')
  })

  it('a failing recorder releases the microphone', async () => {
    vi.stubGlobal(
      'MediaRecorder',
      Object.assign(
        function () {
          throw browserError('NotSupportedError', 'no recorder')
        },
        { isTypeSupported: () => false },
      ),
    )
    const client = useRecognitionClient()
    expect(await client.start()).toBe(false)
    expect(client.error).toBe('other: NotSupportedError no recorder')
    expect(mic.opened[0]!.tracks[0]!.stopped).toBe(true)
  })

  it('a stored microphone that is gone falls back to the default and is forgotten', async () => {
    localStorage.setItem(KEYS.mic, 'usb-1')
    mic.missingDevices.add('usb-1')
    const client = useRecognitionClient()
    expect(await client.start()).toBe(true)
    expect(mic.requests.map((request) => (request.audio as { deviceId?: unknown }).deviceId)).toEqual([{ exact: 'usb-1' }, undefined])
    expect(client.deviceId).toBe('')
  })

  it('a refused permission is not retried without the device', async () => {
    localStorage.setItem(KEYS.mic, 'usb-1')
    mic.failures = [browserError('NotAllowedError')]
    const client = useRecognitionClient()
    expect(await client.start()).toBe(false)
    expect(client.error).toBe('mic_open')
    expect(mic.requests).toHaveLength(1)
    expect(client.deviceId).toBe('usb-1')
  })

  it('lists the browser microphones after a start and on request', async () => {
    mic.devices = [
      { kind: 'audioinput', deviceId: 'default', label: 'Default' },
      { kind: 'audioinput', deviceId: 'usb-2', label: '' },
    ]
    const client = useRecognitionClient()
    await client.start()
    await flushPromises()
    expect(client.devices).toEqual([
      { id: '', label: 'Default' },
      { id: 'usb-2', label: 'Micro 2' },
    ])
  })

  it('cancel stops the recorder without sending anything', async () => {
    const client = useRecognitionClient()
    await client.start()
    client.cancel()
    expect(client.phase).toBe('idle')
    expect(FakeMediaRecorder.created[0]!.state).toBe('inactive')
    expect(mic.opened[0]!.tracks[0]!.stopped).toBe(true)
    await flushPromises()
    expect(requests).toHaveLength(0)
  })

  it('a cancel while the browser asks for the microphone releases it once given', async () => {
    const gate = deferred()
    mic.gate = gate.promise
    const client = useRecognitionClient()
    const started = client.start()
    client.cancel()
    gate.resolve()
    expect(await started).toBe(false)
    expect(client.phase).toBe('idle')
    expect(mic.opened[0]!.tracks[0]!.stopped).toBe(true)
    expect(FakeMediaRecorder.created).toHaveLength(0)
  })

  it('a stop already sending is not interrupted by a cancel', async () => {
    let answer!: (response: Response) => void
    reply = () => new Promise<Response>((resolve) => (answer = resolve))
    const client = useRecognitionClient()
    await client.start()
    const text = client.stop('fr')
    await flushPromises()
    expect(requests).toHaveLength(1)
    client.cancel()
    expect(client.phase).toBe('idle')
    answer(Response.json({ text: 'bonjour' }))
    expect(await text).toBe('bonjour')
    expect(client.phase).toBe('idle')
  })
})

describe('without a recording facility in the browser', () => {
  it('the web build is not supported', () => {
    runtimeConfig.target = 'web'
    vi.stubGlobal('MediaRecorder', undefined)
    expect(useRecognitionClient().supported).toBe(false)
  })
})
