// Runs inside the real host against a reference server that offers a French voice pack: the
// interface's own resource client downloads it, and its own voice player speaks a word of the
// "bases" theme. Reports what happened; the test driver judges it against the files it built.
import { createPinia, setActivePinia } from 'pinia'
import { watch } from 'vue'
import basesText from '../../../../ui/content/themes/bases.txt?raw'
import { parseThemeFile } from '../../../../ui/content/themeFile'
import { invoke } from '../../../../ui/shell/host'
import { useSettings } from '../../../../ui/shell/settings'
import { useResourceClient } from '../../../../ui/speech/resourceClient'
import type { DownloadProgress } from '../../../../ui/speech/resourceTypes'
import { sha1 } from '../../../../ui/speech/sha1'
import { clipBytes, parseVoicePack, voicePackKeys } from '../../../../ui/speech/voicePack'
import { useVoicePlayer } from '../../../../ui/speech/voicePlayer'

const hex = (bytes: Uint8Array) => Array.from(bytes, (byte) => byte.toString(16).padStart(2, '0')).join('')

function withTimeout<T>(work: Promise<T>, ms: number, what: string): Promise<T> {
  return Promise.race([work, new Promise<T>((_, reject) => setTimeout(() => reject(new Error(`${what} timed out`)), ms))])
}

// The system voice, replaced by a recorder: whatever reaches it was not a recorded clip.
const utterances: string[] = []
function recordSystemSpeech(): void {
  const recorder = {
    speak(utterance: SpeechSynthesisUtterance) {
      utterances.push(utterance.text)
      setTimeout(() => utterance.onend?.call(utterance, new Event('end') as SpeechSynthesisEvent), 0)
    },
    cancel() {},
    getVoices: () => [],
    addEventListener() {},
  }
  Object.defineProperty(window, 'speechSynthesis', { value: recorder, configurable: true })
  if (typeof window.SpeechSynthesisUtterance === 'undefined') {
    ;(window as unknown as Record<string, unknown>).SpeechSynthesisUtterance = class {
      lang = ''
      rate = 1
      voice: unknown = null
      onend: unknown = null
      onerror: unknown = null
      constructor(readonly text: string) {}
    }
  }
}

// Every clip the page plays: its bytes (through the blob it was made from) and its media events.
interface ClipSeen {
  sha1: string
  size: number
  events: string[]
  rejected: string | null
  mediaError: number | null
  playedMs: number | null
}
const clips: ClipSeen[] = []
function recordClipPlayback(): void {
  const blobs = new Map<string, Blob>()
  const createObjectURL = URL.createObjectURL.bind(URL)
  URL.createObjectURL = (object: Blob | MediaSource) => {
    const url = createObjectURL(object)
    if (object instanceof Blob) blobs.set(url, object)
    return url
  }
  const play = HTMLMediaElement.prototype.play
  HTMLMediaElement.prototype.play = function (this: HTMLMediaElement) {
    const seen: ClipSeen = { sha1: '', size: -1, events: [], rejected: null, mediaError: null, playedMs: null }
    clips.push(seen)
    const blob = blobs.get(this.src)
    void blob?.arrayBuffer().then((buffer) => {
      seen.size = buffer.byteLength
      seen.sha1 = hex(sha1(new Uint8Array(buffer)))
    })
    let started = 0
    for (const name of ['playing', 'ended', 'error']) {
      this.addEventListener(name, () => {
        seen.events.push(name)
        if (name === 'error') seen.mediaError = this.error?.code ?? null
        if (name === 'playing') started = performance.now()
        if (name === 'ended') seen.playedMs = Math.round(performance.now() - started)
      })
    }
    const playing = play.call(this)
    playing.catch((error: unknown) => (seen.rejected = String(error)))
    return playing
  }
}

async function decodes(bytes: Uint8Array): Promise<unknown> {
  const context = new AudioContext()
  try {
    const audio = await context.decodeAudioData(bytes.slice().buffer)
    return { ok: true, duration: audio.duration, channels: audio.numberOfChannels }
  } catch (error) {
    return { ok: false, error: String(error) }
  } finally {
    void context.close()
  }
}

async function run(): Promise<Record<string, unknown>> {
  const report: Record<string, unknown> = {}
  recordSystemSpeech()
  recordClipPlayback()
  setActivePinia(createPinia())

  const settings = useSettings()
  settings.native = 'en'
  settings.target = 'fr'
  report.languages = { native: settings.native, target: settings.target }

  const resources = useResourceClient()
  const [indexKey, dataKey] = voicePackKeys('fr', 'f')
  const progress: unknown[] = []
  watch(
    () => resources.progress[dataKey],
    (message: DownloadProgress | undefined) => message && progress.push({ ...message }),
    { flush: 'sync' },
  )
  await resources.loadCatalog()
  report.offered = { index: resources.entry(indexKey) ?? null, data: resources.entry(dataKey) ?? null }
  report.installedBefore = resources.allInstalled([indexKey, dataKey])
  const revisionBefore = resources.revision

  // The player keeps the packs of both languages downloaded: it starts the download itself, and
  // this `ensure` joins it.
  const player = useVoicePlayer()
  report.ensured = await withTimeout(resources.ensure([indexKey, dataKey]), 60000, 'ensure')
  report.progress = progress
  report.revisionRise = resources.revision - revisionBefore
  report.errors = { ...resources.errors }
  report.percent = resources.percentOf([indexKey, dataKey])

  const [index, data] = await Promise.all([resources.read(indexKey), resources.read(dataKey)])
  report.read = {
    index: index ? { size: index.length, sha1: hex(sha1(index)) } : null,
    data: data ? { size: data.length, sha1: hex(sha1(data)) } : null,
  }

  const word = parseThemeFile('bases', basesText).words[5]!.fr
  const pack = index && data ? parseVoicePack(index, data) : null
  const clip = pack ? clipBytes(pack, 'fr', word) : null
  report.decoded = clip ? await decodes(clip) : 'no clip for the word'

  report.word = word
  await withTimeout(player.speak(word, 'fr'), 20000, 'speaking the word')
  report.wordClips = clips.splice(0)
  report.wordUtterances = utterances.splice(0)
  report.packMissing = player.packMissing.fr ?? null

  // A text the pack does not hold goes to the system voice: proof that the recorder hears it.
  await withTimeout(player.speak('une phrase absente du paquet', 'fr'), 20000, 'speaking the absent text')
  report.absentClips = clips.splice(0)
  report.absentUtterances = utterances.splice(0)
  return report
}

run()
  .catch((error) => ({ crashed: String(error) }))
  .then((report) => invoke('e2e_report', { report, close: true }))
