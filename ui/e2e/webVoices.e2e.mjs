// The web build's voices, end to end in a real browser: the reference server hosts the web build
// and offers a French pack built by the voice-pack tool from the "bases" theme; a learner of
// French signs in and opens the flashcards, the pack lands in the browser's cache, and the speaker button
// plays the card word's own recorded clip, not the system voice.
//
// Run by e2e/run.mjs; needs the built reference server (TALVINO_SERVER_BIN, default
// ../build/server/talvino-server), python3, espeak-ng and lame.
import { spawnSync } from 'node:child_process'
import { createHash } from 'node:crypto'
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { build } from 'vite'
import { check, openAsLearner, registerInPage, startReferenceServer } from './steps.mjs'

const root = fileURLToPath(new URL('..', import.meta.url))
const repository = join(root, '..')


/** The bytes of the clip the pack on disk holds for a text, found as the interface should. */
function clipOnDisk(voices, lang, text) {
  const index = JSON.parse(readFileSync(join(voices, `${lang}.json`), 'utf8'))
  const key = createHash('sha1').update(`${lang}|${text}`, 'utf8').digest('hex').slice(0, 12)
  const range = index[key]
  if (!range) return null
  return readFileSync(join(voices, `${lang}.bin`)).subarray(range[0], range[0] + range[1])
}


const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex')

export async function webVoicesScenario(browser) {
  const serverProgram = process.env.TALVINO_SERVER_BIN ?? join(repository, 'build/server/talvino-server')
  check(existsSync(serverProgram), `the reference server is built (${serverProgram})`)
  const work = mkdtempSync(join(tmpdir(), 'talvino-web-voices-'))
  let server
  try {
    await build({ root, mode: 'web', logLevel: 'warn', build: { outDir: join(work, 'web'), emptyOutDir: true } })
    mkdirSync(join(work, 'themes'))
    copyFileSync(join(root, 'content/themes/bases.txt'), join(work, 'themes/bases.txt'))
    const pack = spawnSync('python3', [join(repository, 'tools/voicepack/voicepack.py'), '--themes', join(work, 'themes'),
      '--clips', join(work, 'clips'), '--data', join(work, 'data'), '--langs', 'fr', '--genders', 'f'], { encoding: 'utf8' })
    check(pack.status === 0, `the French pack of "bases" is built (${pack.stderr.trim()})`)
    const voices = join(work, 'data/resources/voices')
    let base
    ;({ server, base } = await startReferenceServer(serverProgram, ['--listen', '127.0.0.1:0', '--data', join(work, 'data'), '--web', join(work, 'web')]))

    const page = await browser.newPage({ viewport: { width: 1280, height: 820 } })
    const errors = []
    page.on('pageerror', (error) => errors.push(error.message))
    // The system voice and every clip played, recorded; a clip's bytes come from the blob it was made of.
    await page.addInitScript(() => {
      window.__spoken = []
      window.__clips = []
      if (window.speechSynthesis) {
        window.speechSynthesis.speak = (utterance) => {
          window.__spoken.push(utterance.text)
          setTimeout(() => utterance.dispatchEvent(new Event('end')), 10)
        }
      }
      const blobs = new Map()
      const createObjectURL = URL.createObjectURL.bind(URL)
      URL.createObjectURL = (object) => {
        const url = createObjectURL(object)
        blobs.set(url, object)
        return url
      }
      const play = HTMLMediaElement.prototype.play
      HTMLMediaElement.prototype.play = function () {
        const seen = { sha256: '', events: [] }
        window.__clips.push(seen)
        blobs.get(this.src)?.arrayBuffer().then(async (buffer) => {
          const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', buffer))
          seen.sha256 = Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('')
        })
        for (const name of ['playing', 'ended', 'error']) this.addEventListener(name, () => seen.events.push(name))
        return play.call(this)
      }
    })
    // The web site asks for a sign-in when its server offers accounts: the learner registers first,
    // and the session cookie lands in this page's own browser profile.
    await registerInPage(page, base, 'voices', 'en')
    await openAsLearner(page, base, { native: 'en', target: 'fr' }, '/jeux/cartes')

    // The voice player keeps the packs of both languages: the French one is downloaded at once.
    await page.waitForFunction(() => {
      const record = JSON.parse(localStorage.getItem('talvino.web.resources.v2') ?? '{}')
      return record['voices/fr.json'] && record['voices/fr.bin']
    }, null, { timeout: 60000 })
    const cached = await page.evaluate(async () => {
      const cache = await caches.open('talvino-resources-v2')
      const sizes = {}
      for (const request of await cache.keys()) sizes[new URL(request.url).pathname] = (await (await cache.match(request)).arrayBuffer()).byteLength
      return sizes
    })
    const size = (name) => readFileSync(join(voices, name)).length
    check(
      cached['/voices/fr.json'] === size('fr.json') && cached['/voices/fr.bin'] === size('fr.bin'),
      `both files of the pack are in the browser's cache with their sizes (${JSON.stringify(cached)})`,
    )

    // The front is the French word; its speaker button plays the word's clip from the pack.
    const front = page.locator('[data-face="front"]')
    const word = (await front.locator('[data-test="card-text"]').innerText()).trim()
    const clip = clipOnDisk(voices, 'fr', word)
    check(clip !== null, `the pack holds a clip for the front "${word}"`)
    await page.evaluate(() => {
      window.__spoken = []
      window.__clips = []
    })
    await front.locator('[data-test="listen"]').click()
    await page.waitForFunction(() => window.__clips.some((clip) => clip.events.includes('ended') && clip.sha256), null, { timeout: 20000 })
    const { clips, spoken } = await page.evaluate(() => ({ clips: window.__clips, spoken: window.__spoken }))
    check(clips.length === 1 && clips[0].sha256 === sha256(clip), `the button played the clip of "${word}" (${JSON.stringify(clips)})`)
    check(clips[0].events.join() === 'playing,ended', `from start to end (${clips[0].events.join()})`)
    check(spoken.length === 0, `the system voice said nothing (${spoken.join(', ')})`)
    check(errors.length === 0, `no script error (${errors.join('; ')})`)
    await page.close()
  } finally {
    server?.kill()
    rmSync(work, { recursive: true, force: true })
  }
}
