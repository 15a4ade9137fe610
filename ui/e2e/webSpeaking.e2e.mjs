// The web build's speaking game, end to end in a real browser against the reference server:
// Chromium's fake microphone plays a WAV of English speech made by espeak-ng, the page records it
// with the browser's media recorder, and the recording's bytes go to the server's speech service
// "/api/speech", which decodes them and recognises them with whisper.cpp on the generated test
// model. That model has random weights: what it hears is not the sentence, so the scenario checks
// that the game shows and judges the server's own transcript, not that it is right. The server
// takes recordings of signed-in learners only, so the session cookie must go along.
//
// Run by e2e/run.mjs; needs the built reference server (TALVINO_SERVER_BIN), the test model
// (TALVINO_TEST_MODEL, default build/test-data/whisper-test-model.bin), espeak-ng and sox.
import { spawnSync } from 'node:child_process'
import { existsSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { chromium } from 'playwright-core'
import { build } from 'vite'
import { check, openAsLearner, registerInPage, startReferenceServer } from './steps.mjs'

const root = fileURLToPath(new URL('..', import.meta.url))
const repository = join(root, '..')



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
  const serverProgram = process.env.TALVINO_SERVER_BIN ?? join(repository, 'build/server/talvino-server')
  const model = process.env.TALVINO_TEST_MODEL ?? join(repository, 'build/test-data/whisper-test-model.bin')
  check(existsSync(serverProgram), `the reference server is built (${serverProgram})`)
  check(existsSync(model), `the test model is generated (${model})`)
  const work = mkdtempSync(join(tmpdir(), 'talvino-web-speaking-'))
  let server
  let browser
  try {
    await build({ root, mode: 'web', logLevel: 'warn', build: { outDir: join(work, 'web'), emptyOutDir: true } })
    let base
    ;({ server, base } = await startReferenceServer(serverProgram, [
      '--listen', '127.0.0.1:0', '--data', join(work, 'data'), '--web', join(work, 'web'),
      '--speech-model', model, '--speech-login-required',
    ]))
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
    const sent = []
    page.on('request', (request) => {
      const url = new URL(request.url())
      if (url.pathname === '/api/speech') sent.push({ lang: url.searchParams.get('lang'), type: request.headers()['content-type'] })
    })
    await page.addInitScript(() => {
      if (window.speechSynthesis) window.speechSynthesis.speak = () => {}
    })
    await registerInPage(page, base, 'speaker', 'fr')
    await openAsLearner(page, base, { native: 'fr', target: 'en' }, '/jeux/production')
    // The address is taken again once the page has learnt that the learner is signed in.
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

    await page.keyboard.press(' ')
    await page.locator('[data-test="record"][aria-pressed="true"]').waitFor({ timeout: 10000 })
    await page.waitForTimeout(2500)
    const answered = page.waitForResponse((response) => new URL(response.url()).pathname === '/api/speech', { timeout: 120000 })
    await page.keyboard.press(' ')
    const reply = await answered
    const transcript = await reply.json().catch(() => null)
    await page.locator('[data-test="result"]').waitFor({ timeout: 30000 })

    check(sent.length === 1, `one recording was sent to /api/speech (${sent.length})`)
    const [recording] = sent
    check(recording.lang === 'en', `in the language learnt (${recording.lang})`)
    check(/^audio\/webm/.test(recording.type ?? ''), `as the recorder's WebM (${recording.type})`)
    // Only a decodable recording of sound is recognised: the answer shows the recorder's bytes arrived whole.
    check(reply.status() === 200 && typeof transcript?.text === 'string',
      `the server decoded and recognised it for the signed-in learner (${reply.status()} ${JSON.stringify(transcript)})`)
    const heard = transcript.text.trim()
    const shown = await page.locator('[data-test="heard"]').innerText()
    check(heard === '' || shown.includes(heard), `what the server heard is shown ("${shown}")`)
    const verdict = await page.locator('[data-test="result"]').getAttribute('data-verdict')
    check(['exact', 'close', 'wrong'].includes(verdict), `the transcript is judged (${verdict})`)
    if (shots) await page.screenshot({ path: `${shots}/web-speaking-judged.png` })
    check(errors.length === 0, `no script error (${errors.join('; ')})`)
  } finally {
    await browser?.close()
    server?.kill()
    rmSync(work, { recursive: true, force: true })
  }
}
