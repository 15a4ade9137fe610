import { describe, expect, it } from 'vitest'
import { needsAttention, offersDownload, voiceStatus, type PackState } from './voiceRows'

const idle: PackState = { downloading: false, percent: 0, installed: false, failed: false, systemVoice: undefined }

describe('a voice row', () => {
  it.each([
    ['downloading, though an old error and a system voice exist', { downloading: true, percent: 42, failed: true, systemVoice: 'Anna' }, { kind: 'downloading', percent: 42 }, false, false],
    ['installed', { installed: true, systemVoice: 'Anna' }, { kind: 'installed' }, false, false],
    ['failed', { failed: true, systemVoice: 'Anna' }, { kind: 'error' }, true, true],
    ['only a system voice', { systemVoice: 'Anna' }, { kind: 'fallback', voiceName: 'Anna' }, true, true],
    ['nothing at all', {}, { kind: 'missing' }, true, true],
  ] as const)('%s', (_case, change, status, attention, download) => {
    const pack = { ...idle, ...change }
    expect(voiceStatus(pack)).toEqual(status)
    expect(needsAttention(voiceStatus(pack))).toBe(attention)
    expect(offersDownload(pack, true, true)).toBe(download)
  })

  it('offers no download where resources cannot be fetched or the catalogue lacks the pack', () => {
    expect(offersDownload(idle, false, true)).toBe(false)
    expect(offersDownload(idle, true, false)).toBe(false)
  })
})
