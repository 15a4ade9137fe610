import { describe, expect, it } from 'vitest'
import { sha1 } from './sha1'
import { clipBytes, clipKey, clipRate, parseVoicePack, systemRate, voicePackKeys } from './voicePack'

const hex = (bytes: Uint8Array) => Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('')
const utf8 = (text: string) => new TextEncoder().encode(text)

describe('clip keys', () => {
  // Computed outside this code: printf '%s' 'fr|bonjour' | sha1sum | cut -c1-12
  it.each([
    ['fr', 'bonjour', '56b66f3635ee'],
    ['ru', 'привет', '644903eb62c7'],
    ['fr', 'le chat (animal)', '384254167d4d'],
    ['de', 'x'.repeat(60), '6f820d32d368'], // two blocks after padding
    ['en', '', '8244c77632a5'],
  ])('%s|%s → %s', (lang, text, key) => {
    expect(clipKey(lang, text)).toBe(key)
  })

  it('hashes the empty input and a long input like sha1sum', () => {
    expect(hex(sha1(new Uint8Array()))).toBe('da39a3ee5e6b4b0d3255bfef95601890afd80709')
    expect(hex(sha1(utf8('a'.repeat(1000))))).toBe('291e9a6c66994949b57ba5e650361e98fc36b1ba')
  })
})

describe('voice pack keys', () => {
  it.each([
    ['fr', 'f', ['voices/fr.json', 'voices/fr.bin']],
    ['fr', 'm', ['voices/fr-m.json', 'voices/fr-m.bin']],
    ['nl', 'x', ['voices/nl.json', 'voices/nl.bin']],
  ])('%s %s', (lang, gender, keys) => {
    expect(voicePackKeys(lang, gender)).toEqual(keys)
  })
})

describe('a pack round trip', () => {
  // Two clips back to back, as the pack builder writes them.
  const first = utf8('ID3-first-clip')
  const second = utf8('ID3-second')
  const data = new Uint8Array([...first, ...second])
  const index = { [clipKey('fr', 'bonjour')]: [0, first.length], [clipKey('fr', 'le chat (animal)')]: [first.length, second.length] }
  const pack = parseVoicePack(utf8(JSON.stringify(index)), data)!

  it('gives the exact bytes of each text', () => {
    expect(clipBytes(pack, 'fr', 'bonjour')).toEqual(first)
    expect(clipBytes(pack, 'fr', 'le chat (animal)')).toEqual(second)
  })

  it('has no clip for another text, another language, or the text without its note', () => {
    expect(clipBytes(pack, 'fr', 'le chat')).toBeNull()
    expect(clipBytes(pack, 'it', 'bonjour')).toBeNull()
  })

  it('refuses ranges outside the data', () => {
    const broken = parseVoicePack(utf8(JSON.stringify({ [clipKey('fr', 'a')]: [10, 100], [clipKey('fr', 'b')]: ['0', 3] })), data)!
    expect(clipBytes(broken, 'fr', 'a')).toBeNull()
    expect(clipBytes(broken, 'fr', 'b')).toBeNull()
  })

  it.each([['not json'], ['[1, 2]'], ['null']])('has no pack for the index %s', (text) => {
    expect(parseVoicePack(utf8(text), data)).toBeNull()
  })
})

describe('speech rates', () => {
  it.each([
    // rate, slow, clip, system voice
    [0.9, false, 1.0, 0.9],
    [1.2, false, 1.2 / 0.9, 1.2],
    [0.5, false, 0.6, 0.5],
    [1.35, false, 1.4 * 1.0, 1.35],
    [1.2, true, 0.7, 0.6],
    [0.5, true, 0.7, 0.5],
  ])('rate %s slow %s: clip %s, system %s', (rate, slow, clip, system) => {
    expect(clipRate(rate, slow)).toBeCloseTo(clip, 10)
    expect(systemRate(rate, slow)).toBeCloseTo(system, 10)
  })
})
