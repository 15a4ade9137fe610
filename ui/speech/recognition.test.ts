import { describe, expect, it } from 'vitest'
import { CATALOGUE } from '../shell/i18n/catalogue'
import { renderMessage } from '../shell/i18n/render'
import {
  browserErrorCode,
  chooseRecorderFormat,
  entriesFromBrowser,
  entriesFromNames,
  errorCode,
  micErrorMessage,
  repairedDeviceId,
  speechReplyOutcome,
  type MessageCatalogue,
} from './recognition'
import { browserError } from './testing/fakeMicrophone'

describe('microphone lists', () => {
  it('takes the host name 0 as the default entry and the others by name', () => {
    expect(entriesFromNames(['Built-in', 'USB mic', 'Headset'])).toEqual([
      { id: '', label: 'Built-in' },
      { id: 'USB mic', label: 'USB mic' },
      { id: 'Headset', label: 'Headset' },
    ])
    expect(entriesFromNames([])).toEqual([])
  })

  it.each([
    [
      'default device becomes the empty id; unnamed devices are numbered by position',
      [
        { kind: 'audioinput', deviceId: 'default', label: 'Default - Built-in' },
        { kind: 'videoinput', deviceId: 'cam', label: 'Camera' },
        { kind: 'audioinput', deviceId: 'communications', label: 'Comms' },
        { kind: 'audioinput', deviceId: 'abc', label: '' },
        { kind: 'audiooutput', deviceId: 'spk', label: 'Speakers' },
      ],
      [
        { id: '', label: 'Default - Built-in' },
        { id: 'abc', label: 'Micro 2' },
      ],
    ],
    [
      'an empty default entry is put first when the browser has none (before permission, ids are empty)',
      [
        { kind: 'audioinput', deviceId: '', label: '' },
        { kind: 'audioinput', deviceId: 'x1', label: 'USB' },
      ],
      [
        { id: '', label: '' },
        { id: 'x1', label: 'USB' },
      ],
    ],
    ['no input at all still offers the default', [], [{ id: '', label: '' }]],
  ])('browser: %s', (_, devices, entries) => {
    expect(entriesFromBrowser(devices)).toEqual(entries)
  })

  it.each([
    ['a stored choice still offered stays', 'USB', [{ id: '', label: 'A' }, { id: 'USB', label: 'USB' }], 'USB'],
    ['a stored choice gone from a non-empty list is forgotten', 'USB', [{ id: '', label: 'A' }], ''],
    ['an empty list keeps the stored choice', 'USB', [], 'USB'],
    ['the default stays the default', '', [{ id: 'USB', label: 'USB' }], ''],
  ])('repair: %s', (_, stored, devices, expected) => {
    expect(repairedDeviceId(stored, devices)).toBe(expected)
  })
})

describe('failure codes', () => {
  it.each([
    ['NotAllowedError', 'mic_open'],
    ['SecurityError', 'mic_open'],
    ['NotFoundError', 'no_mic'],
    ['OverconstrainedError', 'no_mic'],
    ['NotReadableError', 'mic_busy'],
    ['TrackStartError', 'mic_busy'],
    ['AbortError', 'mic_busy'],
  ])('browser error %s is %s', (name, code) => {
    expect(browserErrorCode(browserError(name, 'whatever'))).toBe(code)
  })

  it('an unknown browser error keeps its name and message, trimmed', () => {
    expect(browserErrorCode(browserError('NotSupportedError', ' no recorder here '))).toBe('other: NotSupportedError  no recorder here')
    expect(browserErrorCode(browserError('TypeError', ''))).toBe('other: TypeError')
    expect(browserErrorCode('boom')).toBe('other:  boom')
  })

  it.each([
    ['status text no_speech wins over the status', { ok: false, status: 503, statusText: 'no_speech', body: undefined }, { error: 'no_speech' }],
    ['statusMessage no_speech wins over the status', { ok: false, status: 401, statusText: 'Unauthorized', body: { statusMessage: 'no_speech' } }, { error: 'no_speech' }],
    ['503 is the service being down', { ok: false, status: 503, statusText: 'Service Unavailable', body: undefined }, { error: 'service_unavailable' }],
    ['401 asks to sign in', { ok: false, status: 401, statusText: 'Unauthorized', body: { statusMessage: 'login' } }, { error: 'login' }],
    ['another failure status', { ok: false, status: 500, statusText: 'Internal Server Error', body: { text: 'x' } }, { error: 'recognition' }],
    ['a success without text', { ok: true, status: 200, statusText: 'OK', body: { transcript: 'x' } }, { error: 'recognition' }],
    ['a success that is not JSON', { ok: true, status: 200, statusText: 'OK', body: undefined }, { error: 'recognition' }],
    ['the transcript is trimmed', { ok: true, status: 200, statusText: 'OK', body: { text: '  bonjour  \n' } }, { text: 'bonjour' }],
    ['an empty transcript is a success', { ok: true, status: 200, statusText: 'OK', body: { text: '' } }, { text: '' }],
  ])('speech reply: %s', (_, reply, outcome) => {
    expect(speechReplyOutcome(reply)).toEqual(outcome)
  })

  it('chooses the first recorder format the browser supports, or none', () => {
    expect(chooseRecorderFormat((type) => type === 'audio/webm' || type === 'audio/ogg;codecs=opus')).toBe('audio/webm')
    expect(chooseRecorderFormat((type) => type === 'audio/mp4')).toBe('audio/mp4')
    expect(chooseRecorderFormat(() => false)).toBeUndefined()
    expect(
      chooseRecorderFormat(() => {
        throw new Error('no')
      }),
    ).toBeUndefined()
  })

  it.each([
    ['recognition: whisper_full failed', 'recognition'],
    ['mic_config: format U8', 'mic_config'],
    ['state_locked', 'state_locked'],
    ['other: NotSupportedError x', 'other'],
    ['  leading space', 'other'],
    ['', 'other'],
  ])('the code of %j is %s', (error, code) => {
    expect(errorCode(error)).toBe(code)
  })
})

describe('error messages', () => {
  const catalogueOf = (lang: 'fr' | 'en'): MessageCatalogue => ({
    t: (key, params) => renderMessage(CATALOGUE[lang][key] ?? key, lang, params),
    has: (key) => key in CATALOGUE.fr,
  })
  const en = catalogueOf('en')

  it.each([
    ['mic_open: permission denied', 'The microphone is not accessible: check that Talvino is allowed to use it in your system\'s privacy settings.'],
    ['mic_config: format U8', 'The microphone is not accessible: check that Talvino is allowed to use it in your system\'s privacy settings.'],
    ['mic_start: stream failed', 'The microphone is not accessible: check that Talvino is allowed to use it in your system\'s privacy settings.'],
    ['no_mic', 'A problem occurred: no microphone found'],
    ['mic_timeout', 'A problem occurred: the microphone did not respond'],
    ['mic_busy', "A problem occurred: the microphone is being used by another app or isn't responding: close it, or pick another microphone below"],
    ['recording_active', 'A problem occurred: a recording is already in progress'],
    ['no_recording', 'A problem occurred: no recording in progress'],
    ['recording_stop', 'A problem occurred: the recording did not stop properly'],
    ['no_speech', 'A problem occurred: no speech detected: speak a little louder, or for longer'],
    ['model_missing', 'A problem occurred: the speech recognition module is not installed'],
    ['model_load: invalid path', 'A problem occurred: could not load the speech recognition model'],
    ['recognition: whisper_full returned -7', 'A problem occurred: speech recognition failed'],
    ['service_unavailable', 'A problem occurred: online speech recognition is temporarily unavailable, please try again in a few minutes'],
    ['login', 'A problem occurred: sign in to your account to use speech recognition'],
    ['state_locked', 'A problem occurred: unexpected error (state_locked)'],
    ['other: NotSupportedError no recorder', 'A problem occurred: unexpected error (NotSupportedError no recorder)'],
    ['other:', 'A problem occurred: unexpected error'],
    ['segment text is not UTF-8', 'A problem occurred: unexpected error (segment text is not UTF-8)'],
  ])('%j shows %j', (error, message) => {
    expect(micErrorMessage(error, en)).toBe(message)
  })

  it('cuts an unexpected error to 120 characters, and the placement test shows none of it', () => {
    const long = `other: ${'x'.repeat(200)}`
    expect(micErrorMessage(long, en)).toBe(`A problem occurred: unexpected error (${'x'.repeat(120)})`)
    expect(micErrorMessage('state_locked', en, false)).toBe('A problem occurred: unexpected error')
    expect(micErrorMessage('no_mic', en, false)).toBe('A problem occurred: no microphone found')
  })

  it('speaks French with the French typography', () => {
    expect(micErrorMessage('no_mic', catalogueOf('fr'))).toBe('Un problème est survenu\u202f: aucun microphone trouvé')
  })
})
