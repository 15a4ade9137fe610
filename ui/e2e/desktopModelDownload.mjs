// The speaking game's model panel in the desktop program, against the reference server on the
// address the program has compiled in (127.0.0.1:8787, as `make run` starts it): the server offers
// the generated test model as the speech model, and a loopback relay in front of it slows the
// bytes down so that the download can be watched. The learner presses the download button; the
// percentage rises; the server is stopped in the middle, the panel says the download failed; the
// server comes back, the button is pressed again, and the download goes on from the bytes already
// received (the relay sees a Range request) until the game appears.
//
// Usage: node --experimental-websocket e2e/desktopModelDownload.mjs [directory for screenshots]
// Environment: TALVINO_BIN, TALVINO_SERVER_BIN, TALVINO_TEST_MODEL. Needs 127.0.0.1:8787 free.
import { spawn, spawnSync } from 'node:child_process'
import { chmodSync, copyFileSync, cpSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { createServer, connect } from 'node:net'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { environment, freePort, InspectedPage, sleep, startDisplay, until } from './desktop.mjs'
import { check } from './steps.mjs'

const repository = fileURLToPath(new URL('../..', import.meta.url))
const program = process.env.TALVINO_BIN ?? join(repository, 'build/native/talvino')
const serverProgram = process.env.TALVINO_SERVER_BIN ?? join(repository, 'build/server/talvino-server')
const testModel = process.env.TALVINO_TEST_MODEL ?? join(repository, 'build/test-data/whisper-test-model.bin')
const shots = process.argv[2]
const PUBLIC = 8787
// Bytes per second the relay lets through towards the program.
const RATE = 600_000

function startServer(data) {
  const server = spawn(serverProgram, ['--listen', '127.0.0.1:0', '--data', data], { stdio: ['ignore', 'ignore', 'pipe'] })
  return new Promise((resolve, reject) => {
    let said = ''
    server.stderr.on('data', (chunk) => {
      said += chunk
      const port = /listening on 127\.0\.0\.1:(\d+)/.exec(said)
      if (port) resolve({ server, port: Number(port[1]) })
    })
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${said}`)))
  })
}

/** A relay on the public port that slows the server's answers down and notes each request line. */
function startRelay(serverPort, requests) {
  const sockets = new Set()
  const relay = createServer((client) => {
    const upstream = connect(serverPort, '127.0.0.1')
    sockets.add(client).add(upstream)
    client.on('data', (chunk) => {
      const text = chunk.toString('latin1')
      const line = text.split('\r\n')[0]
      if (/^[A-Z]+ \//.test(line)) requests.push({ line, range: /\r\nrange: *([^\r]*)/i.exec(text)?.[1] ?? null })
      upstream.write(chunk)
    })
    // Paced: at most RATE bytes a second reach the program.
    let queue = Promise.resolve()
    upstream.on('data', (chunk) => {
      upstream.pause()
      queue = queue.then(async () => {
        for (let at = 0; at < chunk.length; at += 16384) {
          if (client.destroyed) return
          const part = chunk.subarray(at, at + 16384)
          client.write(part)
          await sleep((part.length / RATE) * 1000)
        }
        upstream.resume()
      })
    })
    const end = () => {
      client.destroy()
      upstream.destroy()
    }
    client.on('error', end).on('close', end)
    upstream.on('error', end).on('close', () => queue.then(end))
  })
  return new Promise((resolve, reject) => {
    relay.on('error', reject)
    relay.listen(PUBLIC, '127.0.0.1', () =>
      resolve({
        close: () => {
          for (const socket of sockets) socket.destroy()
          return new Promise((done) => relay.close(done))
        },
      }),
    )
  })
}

const home = mkdtempSync(join(tmpdir(), 'talvino-model-download-'))
const children = []
let page
let relay
let server
let status = 0
const shot = (display, name) => {
  if (!shots) return
  const path = join(shots, `model-download-${name}.png`)
  spawnSync('import', ['-display', display, '-window', 'root', '-crop', '1280x820+0+0', path])
  console.log(`screenshot: ${path}`)
}
const percent = () => page.evaluate("document.querySelector('[data-test=\"model-percent\"]')?.textContent ?? null")
try {
  for (const [what, path] of [['desktop program', program], ['reference server', serverProgram], ['test model', testModel]]) check(existsSync(path), `the ${what} is there (${path})`)
  const data = join(home, 'server-data')
  cpSync(join(repository, 'server/dev-data'), data, { recursive: true })
  mkdirSync(join(data, 'resources/whisper'), { recursive: true })
  copyFileSync(testModel, join(data, 'resources/whisper/ggml-small.bin'))
  writeFileSync(join(data, 'resources.json'), JSON.stringify({ 'whisper/ggml-small.bin': { version: 1, minAppVersion: null } }))

  const requests = []
  mkdirSync(join(home, 'runtime'))
  chmodSync(join(home, 'runtime'), 0o700)
  const { server: xvfb, display } = await startDisplay()
  children.push(xvfb)
  const inspector = await freePort()
  const startAll = async () => {
    const started = await startServer(data)
    server = started.server
    relay = await startRelay(started.port, requests)
  }
  await startAll()
  const host = spawn(program, [], { env: environment(home, { DISPLAY: display, WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${inspector}` }), stdio: 'ignore' })
  children.push(host)
  page = await InspectedPage.open(inspector)
  await until('the interface', () => page.evaluate("document.querySelector('aside') !== null"), 60000)
  await page.evaluate("localStorage.setItem('talvino.native', 'fr'); localStorage.setItem('talvino.target', 'en'); localStorage.setItem('talvino.usage', 'no'); location.hash = '#/jeux/production'; location.reload(); true")
  await sleep(1000)
  await until('the download button', () => page.evaluate("document.querySelector('[data-test=\"model-download\"]') !== null"), 60000)
  const label = await page.evaluate("document.querySelector('[data-test=\"model-download\"]').textContent.trim()")
  check(/^Télécharger \(7,6 Mo\)$/.test(label), `the panel offers the model with its size (${label})`)
  shot(display, '1-offered')

  await page.evaluate("document.querySelector('[data-test=\"model-download\"]').click(); true")
  const seen = []
  await until('a third of the model', async () => {
    const shown = await percent()
    if (shown && seen.at(-1) !== shown) seen.push(shown)
    return shown && parseInt(shown, 10) >= 30
  }, 60000)
  check(seen.length >= 3, `the percentage rises while the bytes arrive (${seen.join(', ')})`)
  shot(display, '2-downloading')
  const before = parseInt(seen.at(-1), 10)

  await relay.close()
  server.kill()
  await until('the failure', () => page.evaluate("document.querySelector('[data-test=\"model-error\"]') !== null"), 90000)
  check(true, 'with the server stopped, the panel says the download failed and offers it again')
  shot(display, '3-failed')

  const firstRequests = requests.length
  await startAll()
  await page.evaluate("document.querySelector('[data-test=\"model-download\"]').click(); true")
  // The client shows 0 % until the program's first progress message, which counts the bytes
  // already on disk.
  const resumed = await until('the download again', async () => {
    const shown = await percent()
    return shown && parseInt(shown, 10) > 0 ? shown : null
  }, 30000)
  const download = requests.slice(firstRequests).find((request) => request.line.includes('ggml-small.bin'))
  check(download?.range && /^bytes=[1-9]\d*-/.test(download.range), `the program asks for the rest only (${download?.line} Range: ${download?.range})`)
  check(parseInt(resumed, 10) >= before - 1, `the percentage goes on from ${before} % (${resumed})`)
  shot(display, '4-resumed')
  await until('the game', () => page.evaluate("document.querySelector('[data-test=\"card\"]') !== null"), 120000)
  check(true, 'once installed, the game replaces the panel')
  shot(display, '5-installed')
} catch (error) {
  console.error(error)
  status = 1
} finally {
  page?.close()
  await relay?.close()
  server?.kill()
  for (const child of children.reverse()) child.kill()
  await sleep(300)
  rmSync(home, { recursive: true, force: true })
}
process.exit(status)
