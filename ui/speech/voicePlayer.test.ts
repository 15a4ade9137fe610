import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { KEYS } from '../shell/keys'
import { useFreshStores } from '../testing/freshStores'
import { useResourceClient } from './resourceClient'
import { catalogEntry, deferred, FakeHost } from './testing/fakeHost'
import { FakeAudio, installSpeechFakes, systemVoice, type FakeSynthesis } from './testing/fakeSpeech'
import { clipKey, voicePackKeys } from './voicePack'
import { useVoicePlayer } from './voicePlayer'
import { useSettings } from '../shell/settings'

const utf8 = (text: string) => new TextEncoder().encode(text)

/** Installs a pack on the fake host: its two files and their registry records. */
function installPack(host: FakeHost, lang: string, gender: 'f' | 'm', clips: Record<string, string>): void {
  const [indexKey, dataKey] = voicePackKeys(lang, gender)
  const index: Record<string, [number, number]> = {}
  const parts: number[] = []
  for (const [text, audio] of Object.entries(clips)) {
    index[clipKey(lang, text)] = [parts.length, audio.length]
    parts.push(...utf8(audio))
  }
  host.files.set(indexKey, utf8(JSON.stringify(index)))
  host.files.set(dataKey, new Uint8Array(parts))
  host.installed[indexKey] = { version: 1, sha256: 'a'.repeat(64) }
  host.installed[dataKey] = { version: 1, sha256: 'a'.repeat(64) }
}

let host: FakeHost
let synthesis: FakeSynthesis
let blobs: Map<string, Blob>
let revoked: string[]

useFreshStores()

beforeEach(() => {
  localStorage.setItem(KEYS.native, 'en')
  localStorage.setItem(KEYS.target, 'fr')
  host = new FakeHost().install()
  synthesis = installSpeechFakes()!
  blobs = new Map()
  revoked = []
  vi.spyOn(URL, 'createObjectURL').mockImplementation((blob) => {
    const url = `blob:clip-${blobs.size}`
    blobs.set(url, blob as Blob)
    return url
  })
  vi.spyOn(URL, 'revokeObjectURL').mockImplementation((url) => void revoked.push(url))
})

afterEach(() => {
  host.uninstall()
  vi.restoreAllMocks()
})

async function clipText(audio: FakeAudio): Promise<string> {
  return new TextDecoder().decode(await blobs.get(audio.src || [...blobs.keys()].at(-1)!)!.arrayBuffer())
}

/** Lets the player reach its audio element or utterance. */
async function settle(): Promise<void> {
  await flushPromises()
  await flushPromises()
}

describe('speaking a text with a recorded clip', () => {
  it('plays the clip at recorded speed and ends when the clip ends', async () => {
    installPack(host, 'fr', 'f', { bonjour: 'CLIP-bonjour', merci: 'CLIP-merci' })
    const player = useVoicePlayer()
    const done = player.speak('merci', 'fr')
    await settle()
    const [audio] = FakeAudio.created
    expect(FakeAudio.created).toHaveLength(1)
    const blob = blobs.get(audio!.src)!
    expect(blob.type).toBe('audio/mpeg')
    expect(new TextDecoder().decode(await blob.arrayBuffer())).toBe('CLIP-merci')
    expect(audio!.playbackRate).toBe(1)
    expect(audio!.preservesPitch).toBe(true)
    expect(player.speaking).toBe(true)
    audio!.emit('ended')
    await done
    expect(player.speaking).toBe(false)
    expect(audio!.paused && audio!.released).toBe(true)
    expect(revoked).toHaveLength(1)
    expect(synthesis.spoken).toHaveLength(0)
  })

  it.each([
    [0.9, false, 1],
    [1.2, false, 1.2 / 0.9],
    [1.2, true, 0.7],
  ])('at rate %s, slow %s, plays at %s', async (rate, slow, expected) => {
    localStorage.setItem(KEYS.speechRate, String(rate))
    installPack(host, 'fr', 'f', { bonjour: 'CLIP' })
    const player = useVoicePlayer()
    void player.speak('bonjour', 'fr', { slow })
    await settle()
    expect(FakeAudio.created[0]!.playbackRate).toBeCloseTo(expected, 10)
    player.stop()
  })

  it('lets only the last of two quick calls sound', async () => {
    installPack(host, 'fr', 'f', { un: 'CLIP-un', deux: 'CLIP-deux' })
    const player = useVoicePlayer()
    const first = player.speak('un', 'fr')
    const second = player.speak('deux', 'fr')
    await settle()
    await first
    expect(FakeAudio.created).toHaveLength(1)
    expect(await clipText(FakeAudio.created[0]!)).toBe('CLIP-deux')
    FakeAudio.created[0]!.emit('ended')
    await second
    expect(synthesis.spoken).toHaveLength(0)
  })

  it('cuts off a playing clip when another text is spoken', async () => {
    installPack(host, 'fr', 'f', { un: 'CLIP-un', deux: 'CLIP-deux' })
    const player = useVoicePlayer()
    const first = player.speak('un', 'fr')
    await settle()
    const second = player.speak('deux', 'fr')
    await first
    expect(FakeAudio.created[0]!.paused).toBe(true)
    await settle()
    expect(FakeAudio.created).toHaveLength(2)
    expect(player.speaking).toBe(true)
    player.stop()
    await second
    expect(player.speaking).toBe(false)
    expect(synthesis.spoken).toHaveLength(0)
  })

  it('falls back to the system voice when the clip is refused before it starts', async () => {
    installPack(host, 'fr', 'f', { 'chat (animal)': 'CLIP' })
    FakeAudio.nextOutcome = 'refuse'
    const player = useVoicePlayer()
    void player.speak('chat (animal)', 'fr')
    await settle()
    expect(synthesis.spoken.map((u) => u.text)).toEqual(['chat'])
    expect(revoked).toHaveLength(1)
  })

  it('does not fall back when the clip fails after it started', async () => {
    installPack(host, 'fr', 'f', { bonjour: 'CLIP' })
    const player = useVoicePlayer()
    const done = player.speak('bonjour', 'fr')
    await settle()
    FakeAudio.created[0]!.emit('error')
    await done
    expect(synthesis.spoken).toHaveLength(0)
    expect(player.speaking).toBe(false)
  })
})

describe('the system voice', () => {
  it('speaks a text without a clip without its notes, in the speech locale, at the rate', async () => {
    localStorage.setItem(KEYS.speechRate, '1.1')
    installPack(host, 'fr', 'f', { bonjour: 'CLIP' })
    synthesis.voices = [systemVoice('fr-CA', 'Amélie'), systemVoice('fr_FR', 'Thomas')]
    const player = useVoicePlayer()
    const done = player.speak('chat (animal)', 'fr')
    await settle()
    const [utterance] = synthesis.spoken
    expect(utterance).toMatchObject({ text: 'chat', lang: 'fr-FR', rate: 1.1 })
    expect(utterance!.voice?.name).toBe('Thomas')
    expect(player.speaking).toBe(true)
    utterance!.onend!()
    await done
    expect(player.speaking).toBe(false)

    void player.speak('chien', 'fr', { slow: true })
    await settle()
    expect(synthesis.spoken[1]!.rate).toBe(0.6)
  })

  it('ends a pending utterance without sound on stop', async () => {
    const player = useVoicePlayer()
    const done = player.speak('hello', 'en')
    await settle()
    player.stop()
    await done
    expect(synthesis.cancelled).toBeGreaterThan(0)
    expect(player.speaking).toBe(false)
  })

  it.each([
    ['the locale and local first', [systemVoice('fr-FR', 'remote', false), systemVoice('fr-BE', 'local'), systemVoice('fr-FR', 'best')], 'best'],
    ['else the first local one', [systemVoice('fr-FR', 'remote', false), systemVoice('fr-CA', 'local')], 'local'],
    ['else the first one', [systemVoice('en-GB', 'english'), systemVoice('fr-CA', 'remote', false)], 'remote'],
    ['else nothing', [systemVoice('en-GB', 'english')], undefined],
  ])('chooses %s', (_, voices, expected) => {
    synthesis.voices = voices
    const player = useVoicePlayer()
    expect(player.voiceFor('fr')?.name).toBe(expected)
  })

  it('follows the announced voice list', () => {
    const player = useVoicePlayer()
    expect(player.voiceFor('nl')).toBeUndefined()
    synthesis.announceVoices([systemVoice('nl-BE', 'Ellen')])
    expect(player.voiceFor('nl')?.name).toBe('Ellen')
  })

  it('completes at once without a clip and without speech synthesis', async () => {
    installSpeechFakes(false)
    const player = useVoicePlayer()
    await player.speak('bonjour', 'fr')
    expect(player.speaking).toBe(false)
  })
})

describe('voice packs', () => {
  it('marks a missing pack, tries again later, and has no voice without a system voice', async () => {
    const player = useVoicePlayer()
    await settle()
    expect(player.packMissing).toEqual({ en: true, fr: true })
    expect(player.hasVoice('fr')).toBe(false)
    synthesis.announceVoices([systemVoice('fr-FR', 'Thomas')])
    expect(player.hasVoice('fr')).toBe(true)

    installPack(host, 'fr', 'f', { bonjour: 'CLIP' })
    void player.speak('bonjour', 'fr')
    await settle()
    expect(FakeAudio.created).toHaveLength(1)
    expect(player.packMissing.fr).toBe(false)
    player.stop()
  })

  it('speaks with the female pack until the male pack is downloaded, then with the male one', async () => {
    localStorage.setItem(KEYS.voiceGender, 'm')
    installPack(host, 'fr', 'f', { bonjour: 'CLIP-female' })
    const [maleIndex, maleData] = voicePackKeys('fr', 'm')
    const [nativeIndex, nativeData] = voicePackKeys('en', 'm')
    host.catalog = Object.fromEntries([nativeIndex, nativeData, maleIndex, maleData].map((key) => [key, catalogEntry(key, 1, 10)]))
    const male: Record<string, [number, number]> = { [clipKey('fr', 'bonjour')]: [0, 10] }
    host.offered.set(maleIndex, utf8(JSON.stringify(male)))
    host.offered.set(maleData, utf8('CLIP-male!'))
    const gate = deferred()
    host.gate = gate.promise

    const player = useVoicePlayer()
    await settle()
    // Only the male pair is asked for, the native language's first.
    expect(host.commands('download_resource').map((call) => call.args.key)).toEqual([nativeIndex])
    void player.speak('bonjour', 'fr')
    await settle()
    expect(player.packMissing.fr).toBe(false)
    expect(await clipText(FakeAudio.created[0]!)).toBe('CLIP-female')
    player.stop()

    gate.resolve()
    const resources = useResourceClient()
    await vi.waitUntil(() => resources.revision === 4)
    expect(host.commands('download_resource').map((call) => call.args.key)).toEqual([nativeIndex, nativeData, maleIndex, maleData])
    void player.speak('bonjour', 'fr')
    await settle()
    expect(await clipText(FakeAudio.created[1]!)).toBe('CLIP-male!')
    player.stop()
  })

  it('keeps only the packs of the current pair and voice type', async () => {
    for (const lang of ['en', 'fr', 'de']) installPack(host, lang, 'f', { [`word-${lang}`]: `CLIP-${lang}` })
    const reads = (lang: string) => host.commands('read_resource').filter((call) => call.args.key === voicePackKeys(lang, 'f')[1]).length
    const player = useVoicePlayer()
    const settings = useSettings()
    async function say(lang: string): Promise<void> {
      void player.speak(`word-${lang}`, lang)
      await settle()
      expect(await clipText(FakeAudio.created.at(-1)!)).toBe(`CLIP-${lang}`)
      player.stop()
    }
    await settle()
    await say('fr')
    await say('en')
    expect([reads('en'), reads('fr')]).toEqual([1, 1])

    // French leaves the pair: its pack goes, and a French word read now is not kept either.
    settings.target = 'de'
    await settle()
    await say('de')
    await say('en')
    expect([reads('en'), reads('de')]).toEqual([1, 1])
    await say('fr')
    await say('fr')
    expect(reads('fr')).toBe(3)

    // Another voice type: the female packs go; with no male pack installed the female one speaks,
    // read again once and kept under the new type.
    settings.voiceGender = 'm'
    await settle()
    await say('de')
    await say('de')
    expect(reads('de')).toBe(2)
  })

  it('lets no load that was overtaken by a newer one mark the language', async () => {
    const oldRead = deferred()
    host.readGate = oldRead.promise
    const player = useVoicePlayer()
    const settings = useSettings()
    await settle()
    // The first loads found no French pack and wait to answer; then the pack is installed and
    // the learner leaves French and comes back to it, which loads it anew.
    installPack(host, 'fr', 'f', { bonjour: 'CLIP-bonjour' })
    host.readGate = Promise.resolve()
    settings.target = 'de'
    await settle()
    settings.target = 'fr'
    await settle()
    expect(player.packMissing.fr).toBe(false)

    oldRead.resolve()
    await settle()
    expect(player.packMissing.fr).toBe(false)
    void player.speak('bonjour', 'fr')
    await settle()
    expect(await clipText(FakeAudio.created[0]!)).toBe('CLIP-bonjour')
    player.stop()
  })
})
