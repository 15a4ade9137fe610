// The web build's speaking game, end to end in a real browser: Chromium's fake microphone plays
// a WAV of English speech made by espeak-ng, the page records it with the browser's media
// recorder, and the recording's bytes reach the speech service "/api/speech" of a server that
// hosts the web build. That service stands in for the publisher's: it keeps what it received
// and answers the transcript it was told to, so the verdict and the score are the game's own.
//
// Run by e2e/run.mjs; needs espeak-ng and sox.
import { spawnSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs'
import { createServer } from 'node:http'
import { tmpdir } from 'node:os'
import { extname, join, normalize } from 'node:path'
import { fileURLToPath } from 'node:url'
import { chromium } from 'playwright-core'
import { build } from 'vite'
import { check, openAsLearner } from './steps.mjs'

const root = fileURLToPath(new URL('..', import.meta.url))

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.woff2': 'font/woff2', '.svg': 'image/svg+xml', '.png': 'image/png', '.json': 'application/json' }

/** The web build's files, a speech service that records each request, and no accounts. */
function startSite(dir, speech) {
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost')
    if (url.pathname === '/api/speech' && request.method === 'POST') {
      const chunks = []
      request.on('data', (chunk) => chunks.push(chunk))
      request.on('end', () => {
        speech.requests.push({ lang: url.searchParams.get('lang'), type: request.headers['content-type'], body: Buffer.concat(chunks) })
        response.writeHead(200, { 'Content-Type': 'application/json' })
        response.end(JSON.stringify({ text: speech.answer }))
      })
      return
    }
    // A site without accounts: the web build then plays without signing in.
    if (url.pathname === '/api/auth/me') {
      response.writeHead(200, { 'Content-Type': 'application/json' })
      response.end(JSON.stringify({ accounts: false, user: null }))
      return
    }
    if (url.pathname.startsWith('/api/')) {
      response.writeHead(404).end()
      return
    }
    const path = normalize(join(dir, url.pathname === '/' ? 'index.html' : decodeURIComponent(url.pathname)))
    try {
      if (!path.startsWith(dir) || !statSync(path).isFile()) throw new Error('not a file')
      response.writeHead(200, { 'Content-Type': TYPES[extname(path)] ?? 'application/octet-stream' })
      response.end(readFileSync(path))
    } catch {
      response.writeHead(404).end()
    }
  })
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)))
}

/** Speech made by espeak-ng, as a 48 kHz 16-bit mono WAV with a little silence around it. */
function speechWav(work, text) {
  const raw = join(work, 'voice.wav')
  const wav = join(work, 'speech.wav')
  const say = spawnSync('espeak-ng', ['-v', 'en', '-w', raw, text], { encoding: 'utf8' })
  check(say.status === 0, `espeak-ng says "${text}" (${say.stderr.trim()})`)
  const convert = spawnSync('sox', [raw, '-r', '48000', '-c', '1', '-b', '16', wav, 'pad', '0.3', '0.5'], { encoding: 'utf8' })
  check(convert.status === 0, `sox makes it a 48 kHz mono WAV (${convert.stderr.trim()})`)
  return wav
}

export async function webSpeakingScenario(shots) {
  const work = mkdtempSync(join(tmpdir(), 'talvino-web-speaking-'))
  let site
  let browser
  try {
    await build({ root, mode: 'web', logLevel: 'warn', build: { outDir: join(work, 'web'), emptyOutDir: true } })
    const speech = { requests: [], answer: '' }
    site = await startSite(join(work, 'web'), speech)
    const base = `http://127.0.0.1:${site.address().port}/`
    browser = await chromium.launch({
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
      args: [
        '--headless', '--no-sandbox', '--disable-gpu',
        '--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
        `--use-file-for-fake-audio-capture=${speechWav(work, 'Good morning, how are you?')}`,
      ],
    })
    const page = await browser.newPage({ viewport: { width: 1280, height: 820 } })
    const errors = []
    page.on('pageerror', (error) => errors.push(error.message))
    await page.addInitScript(() => {
      if (window.speechSynthesis) window.speechSynthesis.speak = () => {}
    })
    await openAsLearner(page, base, { native: 'fr', target: 'en' }, '/jeux/production')
    // The address is taken again once the page has learnt that the site asks for no sign-in.
    await page.locator('aside').waitFor({ timeout: 30000 })
    await page.evaluate(() => {
      location.hash = '#/jeux/production'
    })

    await page.locator('[data-test="card"]').waitFor({ timeout: 30000 }).catch(async (error) => {
      if (shots) await page.screenshot({ path: `${shots}/web-speaking-failure.png` })
      throw new Error(`the speaking game did not show its card (${errors.join('; ')}): ${error.message}`)
    })
    check(await page.locator('[data-test="model-panel"]').count() === 0, 'the web build shows no model panel')
    check((await page.locator('[data-test="web-privacy"]').innerText()).includes("Dans l'application de bureau"), 'the privacy notice names the desktop app')
    const expected = (await page.locator('[data-test="target"]').innerText()).trim()
    speech.answer = expected

    await page.keyboard.press(' ')
    await page.locator('[data-test="record"][aria-pressed="true"]').waitFor({ timeout: 10000 })
    await page.waitForTimeout(2500)
    await page.keyboard.press(' ')
    await page.locator('[data-test="result"]').waitFor({ timeout: 30000 })

    check(speech.requests.length === 1, `one recording was sent to /api/speech (${speech.requests.length})`)
    const [sent] = speech.requests
    check(sent.lang === 'en', `in the language learnt (${sent.lang})`)
    check(/^audio\/webm/.test(sent.type ?? ''), `as the recorder's WebM (${sent.type})`)
    check(sent.body.subarray(0, 4).equals(Buffer.from([0x1a, 0x45, 0xdf, 0xa3])), 'the body is the recorder\'s own bytes (an EBML header)')
    check(sent.body.length >= 2000, `more than 2000 bytes of compressed sound (${sent.body.length})`)
    check(await page.locator('[data-test="result"]').getAttribute('data-verdict') === 'exact', 'the transcript is judged exact')
    check((await page.locator('[data-test="heard"]').innerText()).includes(expected), `what was heard is shown ("${expected}")`)
    const xp = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress') ?? '{}').xp)
    check(xp === 10, `the answer earned 10 points (${xp})`)
    if (shots) await page.screenshot({ path: `${shots}/web-speaking-judged.png` })
    check(errors.length === 0, `no script error (${errors.join('; ')})`)
  } finally {
    await browser?.close()
    site?.close()
    rmSync(work, { recursive: true, force: true })
  }
}
