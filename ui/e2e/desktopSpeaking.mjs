// The desktop program's speaking game, end to end with a real microphone path: PulseAudio runs as
// a user daemon whose default input is a pipe source, PortAudio reaches it through ALSA's pulse
// plugin, and espeak-ng speech is written into the pipe while the game records. The generated
// whisper.cpp test model is installed as the speech model; the real program, unchanged, runs
// under its own Xvfb display. The learner's keys are real X key presses; the page is read through
// WebKit's remote inspector, which the program's web view offers when WEBKIT_INSPECTOR_HTTP_SERVER
// is set. Record, stop: a transcript comes back from whisper.cpp, the verdict is shown, and the
// answer is in the progress record.
//
// Usage: node --experimental-websocket e2e/desktopSpeaking.mjs [directory for the screenshot]
// Environment: TALVINO_BIN (the desktop program), TALVINO_TEST_MODEL (the generated model).
// Skips, saying why, only where PulseAudio cannot start.
import { spawn, spawnSync } from 'node:child_process'
import { createHash } from 'node:crypto'
import { chmodSync, closeSync, copyFileSync, existsSync, mkdirSync, mkdtempSync, openSync, readFileSync, rmSync, writeFileSync, writeSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { environment, freePort, InspectedPage, pressKey, sleep, startDisplay, until } from './desktop.mjs'
import { check } from './steps.mjs'

const repository = fileURLToPath(new URL('../..', import.meta.url))
const program = process.env.TALVINO_BIN ?? join(repository, 'build/native/talvino')
const testModel = process.env.TALVINO_TEST_MODEL ?? join(repository, 'build/test-data/whisper-test-model.bin')
const shots = process.argv[2]
const MODEL_KEY = 'whisper/ggml-small.bin'
// Higher than any version a catalogue offers, so that the game never replaces the test model.
const MODEL_VERSION = 4294967295

/** PulseAudio as a user daemon of this run, or null with the reason it could not start. */
async function startPulseAudio(env, home) {
  const daemon = spawn('pulseaudio', ['--daemonize=no', '-n', '--load=module-native-protocol-unix', '--exit-idle-time=-1', '--disallow-exit', '--log-target=stderr'], {
    env,
    stdio: ['ignore', 'ignore', 'pipe'],
  })
  let said = ''
  daemon.stderr.on('data', (chunk) => (said += chunk))
  daemon.on('error', (error) => (said += String(error)))
  try {
    await until('PulseAudio', () => daemon.exitCode === null && spawnSync('pactl', ['info'], { env }).status === 0, 10000)
  } catch {
    daemon.kill()
    return { daemon: null, reason: said.trim() || 'pactl never reached it' }
  }
  const fifo = join(home, 'microphone.fifo')
  const load = spawnSync('pactl', ['load-module', 'module-pipe-source', 'source_name=talvino_mic', `file=${fifo}`, 'format=s16le', 'rate=16000', 'channels=1'], { env, encoding: 'utf8' })
  check(load.status === 0, `the pipe source is loaded (${load.stderr.trim()})`)
  check(spawnSync('pactl', ['set-default-source', 'talvino_mic'], { env }).status === 0, 'the pipe source is the default input')
  // Somewhere for the game's sound effects to go: a web view whose sound server has no output
  // waits for one.
  check(spawnSync('pactl', ['load-module', 'module-null-sink', 'sink_name=talvino_speakers'], { env }).status === 0, 'a silent output is loaded')
  check(spawnSync('pactl', ['set-default-sink', 'talvino_speakers'], { env }).status === 0, 'the silent output is the default output')
  return { daemon, fifo }
}

/** Installs the test model where the program's resource registry expects the speech model. */
function installModel(home) {
  const resources = join(home, 'data/app.talvino.desktop/resources')
  mkdirSync(join(resources, 'whisper'), { recursive: true })
  copyFileSync(testModel, join(resources, MODEL_KEY))
  const sha256 = createHash('sha256').update(readFileSync(testModel)).digest('hex')
  writeFileSync(join(resources, 'installed.json'), JSON.stringify({ [MODEL_KEY]: { version: MODEL_VERSION, sha256 } }))
}

/** English speech as 16 kHz 16-bit mono samples, the pipe source's format. */
function speechSamples(home) {
  const wav = join(home, 'speech.wav')
  const raw = join(home, 'speech.raw')
  check(spawnSync('espeak-ng', ['-v', 'en', '-w', wav, 'Good morning, how are you?']).status === 0, 'espeak-ng speaks')
  check(spawnSync('sox', [wav, '-t', 'raw', '-r', '16000', '-e', 'signed', '-b', '16', '-c', '1', raw]).status === 0, 'sox converts it')
  return readFileSync(raw)
}

/** Speaks into the microphone: the pipe source delivers what is written, then some silence. */
async function speak(fifo, samples) {
  const pipe = openSync(fifo, 'w')
  writeSync(pipe, samples)
  writeSync(pipe, Buffer.alloc(16000))
  closeSync(pipe)
  await sleep(samples.length / 32 + 1000)
}

/** A real mouse click in the middle of the element (the window fills the display from 0,0). */
async function click(page, display, selector) {
  const box = JSON.parse(await page.evaluate(`JSON.stringify(document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect())`))
  const env = { ...process.env, DISPLAY: display }
  const moved = spawnSync('xdotool', ['mousemove', String(Math.round(box.x + box.width / 2)), String(Math.round(box.y + box.height / 2)), 'click', '1'], { env })
  check(moved.status === 0, `${selector} clicked`)
}

const home = mkdtempSync(join(tmpdir(), 'talvino-desktop-speaking-'))
const children = []
let page
let display
let status = 0
try {
  check(existsSync(program), `the desktop program is built (${program})`)
  check(existsSync(testModel), `the test model is generated (${testModel})`)
  mkdirSync(join(home, 'runtime'))
  chmodSync(join(home, 'runtime'), 0o700)
  const pulse = await startPulseAudio(environment(home), home)
  if (!pulse.daemon) {
    console.log(`skip - PulseAudio cannot start here, so there is no microphone to record: ${pulse.reason}`)
  } else {
    children.push(pulse.daemon)
    installModel(home)
    const samples = speechSamples(home)
    const started = await startDisplay()
    const xvfb = started.server
    display = started.display
    children.push(xvfb)
    const port = await freePort()
    const host = spawn(program, [], {
      env: environment(home, { DISPLAY: display, WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}` }),
      stdio: ['ignore', 'ignore', 'pipe'],
    })
    children.push(host)
    let hostSaid = ''
    host.stderr.on('data', (chunk) => (hostSaid += chunk))
    page = await InspectedPage.open(port)

    // A French speaker learning English, who has answered the usage question, on the speaking game.
    await until('the interface', () => page.evaluate("document.querySelector('aside') !== null"), 60000)
    await page.evaluate(
      "localStorage.setItem('talvino.native', 'fr'); localStorage.setItem('talvino.target', 'en'); localStorage.setItem('talvino.usage', 'no'); location.hash = '#/jeux/production'; location.reload(); true",
    )
    await sleep(1000)
    await until('the speaking game', () => page.evaluate("location.hash === '#/jeux/production' && document.querySelector('[data-test=\"card\"]') !== null"), 60000)
    check((await page.evaluate("document.querySelector('[data-test=\"model-panel\"]') === null")) === true, 'the installed model needs no download')
    check((await page.evaluate("document.querySelector('[data-test=\"unsupported\"]') === null")) === true, 'the page knows it runs in the program')
    const expected = await page.evaluate("document.querySelector('[data-test=\"target\"]').textContent.trim()")

    // Nothing written into the pipe: the microphone delivers nothing, and the game says so.
    const recording = "document.querySelector('[data-test=\"record\"]')?.getAttribute('aria-pressed') === 'true'"
    pressKey(display, 'space')
    await until('the silent recording', () => page.evaluate(recording), 15000)
    await sleep(1500)
    pressKey(display, 'space')
    const silence = await until('the silent recording\'s outcome', () => page.evaluate("document.querySelector('[data-test=\"error\"]')?.textContent.trim()"), 60000)
    check(silence.includes('aucune parole détectée'), `a recording with nothing in the pipe is "no speech" (${silence})`)
    check((await page.evaluate("document.querySelector('[data-test=\"result\"]') === null")) === true, 'and the item stays unjudged')

    pressKey(display, 'space')
    await until('the recording', () => page.evaluate(recording), 15000)
    const error = await page.evaluate("document.querySelector('[data-test=\"error\"]')?.textContent ?? ''")
    check(error === '', `recording began (${error})`)
    await speak(pulse.fifo, samples)

    pressKey(display, 'space')
    try {
      await until('the verdict', () => page.evaluate("document.querySelector('[data-test=\"result\"], [data-test=\"error\"]') !== null"), 120000)
    } catch (error) {
      const card = await page.evaluate("document.querySelector('[data-test=\"card\"]')?.innerText ?? document.body.innerText")
      throw new Error(`${error.message}; the card shows: ${card}; the program said: ${hostSaid}`, { cause: error })
    }
    const seen = await page.evaluate(`JSON.stringify({
      error: document.querySelector('[data-test="error"]')?.textContent ?? null,
      verdict: document.querySelector('[data-test="result"]')?.getAttribute('data-verdict') ?? null,
      heard: document.querySelector('[data-test="heard"]')?.textContent ?? null,
      progress: JSON.parse(localStorage.getItem('talvino.progress') ?? '{}'),
    })`)
    const { error: failure, verdict, heard, progress } = JSON.parse(seen)
    check(failure === null, `no recognition error (${failure})`)
    check(['exact', 'close', 'wrong'].includes(verdict), `"${expected}" was judged: ${verdict}`)
    check(/^Talvino a entendu\u202f: «\u202f.*\u202f»$/s.test(heard ?? ''), `what whisper.cpp heard is shown (${heard})`)
    const words = Object.entries(progress.words ?? {})
    check(words.length === 1 && words[0][0].startsWith('en:') && words[0][1].seen === 1, `the answer is in the progress record (${JSON.stringify(progress.words)})`)
    check((progress.xp ?? 0) === (verdict === 'wrong' ? 0 : 10), `with its points (${progress.xp})`)

    // A sentence: the mode is chosen with the mouse, then the keys record again.
    await click(page, display, '[data-mode="phrases"]')
    await until('a sentence', () => page.evaluate("document.querySelector('[data-mode=\"phrases\"]')?.getAttribute('aria-pressed') === 'true' && document.querySelector('[data-test=\"result\"]') === null"), 15000)
    const sentence = await page.evaluate("document.querySelector('[data-test=\"target\"]').textContent.trim()")
    pressKey(display, 'space')
    await until('the sentence recording', () => page.evaluate(recording), 15000)
    await speak(pulse.fifo, samples)
    pressKey(display, 'space')
    await until('the sentence verdict', () => page.evaluate("document.querySelector('[data-test=\"result\"], [data-test=\"error\"]') !== null"), 120000)
    const judged = JSON.parse(await page.evaluate(`JSON.stringify({
      error: document.querySelector('[data-test="error"]')?.textContent ?? null,
      verdict: document.querySelector('[data-test="result"]')?.getAttribute('data-verdict') ?? null,
      marked: [...document.querySelectorAll('[data-test="expected"] [data-ok]')].map((word) => word.textContent + ':' + word.dataset.ok),
    })`))
    check(judged.error === null && ['exact', 'close', 'wrong'].includes(judged.verdict), `the sentence "${sentence}" was judged: ${judged.verdict} (${judged.error})`)
    check(judged.verdict === 'exact' || judged.marked.length > 0, `its expected words are marked (${judged.marked.join(' ')})`)
    if (shots) {
      const shot = join(shots, 'desktop-speaking-judged.png')
      spawnSync('import', ['-display', display, '-window', 'root', '-crop', '1280x820+0+0', shot])
      console.log(`screenshot: ${shot}`)
    }
    check(host.exitCode === null, `the program is still running (${hostSaid.trim()})`)
  }
} catch (error) {
  console.error(error)
  status = 1
  if (shots && display) {
    spawnSync('import', ['-display', display, '-window', 'root', '-crop', '1280x820+0+0', join(shots, 'desktop-speaking-failure.png')])
    console.error(`screenshot of the failure: ${join(shots, 'desktop-speaking-failure.png')}`)
  }
} finally {
  page?.close()
  for (const child of children.reverse()) child.kill()
  await sleep(300)
  rmSync(home, { recursive: true, force: true })
}
process.exit(status)
