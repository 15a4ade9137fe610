// The real desktop program driven by a WebDriver client: WebKitWebDriver starts the test build of
// the program (its real interface, automation allowed when started with --automation) under a
// display of its own, against the reference server on loopback. The learner's keys are WebDriver
// key actions, real key events in the web view. The splash, then every screen of the sidebar
// reached with Tab and Enter, the placement test and the legal screen, the flashcards played with
// the keyboard to their result card, then every screen again at the smallest window size. A
// screenshot of each is kept. Any page error reported by the web view fails the run.
//
// Usage: node e2e/desktopWebDriver.mjs [directory for the screenshots]
// Environment: TALVINO_WEBDRIVER_HOST (the test build), TALVINO_SERVER_BIN (the reference server).
import { spawn } from 'node:child_process'
import { chmodSync, existsSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { environment, freePort, sleep, startDisplay, until } from './desktop.mjs'
import { check } from './steps.mjs'
import { Key, Session, startDriver } from './webdriver.mjs'

const repository = fileURLToPath(new URL('../..', import.meta.url))
const program = process.env.TALVINO_WEBDRIVER_HOST ?? join(repository, 'build/native/talvino-webdriver-host')
const serverBin = process.env.TALVINO_SERVER_BIN ?? join(repository, 'build/server/talvino-server')
const shots = process.argv[2] ?? join(repository, 'build/screenshots/desktop')

let passed = 0
const checked = (condition, message) => {
  check(condition, message)
  passed++
}

async function startServer(home, env) {
  const port = await freePort()
  const server = spawn(serverBin, ['--listen', `127.0.0.1:${port}`, '--data', join(home, 'server-data')], { env, stdio: ['ignore', 'ignore', 'pipe'] })
  let said = ''
  server.stderr.on('data', (chunk) => (said += chunk))
  await until('the reference server', () => said.includes('listening on') || server.exitCode !== null, 20000)
  if (server.exitCode !== null) throw new Error(`the reference server stopped: ${said}`)
  return { server, base: `http://127.0.0.1:${port}` }
}

// In the page: the route shown, once the splash is gone and the screen has its content.
const SHOWN = `
  const splash = [...document.querySelectorAll('[role="status"]')].some((e) => e.classList.contains('fixed') && e.textContent.includes('Talvino'))
  const main = document.querySelector('main')
  if (splash || !main || main.textContent.trim() === '') return null
  return location.hash.replace(/^#/, '').split('?')[0] || '/'`

async function shoot(session, size, name) {
  mkdirSync(join(shots, size), { recursive: true })
  writeFileSync(join(shots, size, `${name}.png`), await session.screenshot())
}

/** Presses Tab until the element matching `selector` has the focus. */
async function tabTo(session, selector, limit = 80) {
  for (let i = 0; i < limit; i++) {
    if (await session.execute('return document.activeElement?.matches(arguments[0]) ?? false', selector)) return
    await session.press(Key.Tab)
  }
  throw new Error(`check failed: ${selector} is not reachable with Tab`)
}

/** The screen at `path`, reached with the keyboard through its sidebar link. */
async function openFromSidebar(session, path) {
  await tabTo(session, `aside nav a[href="#${path}"]`)
  await session.press(Key.Enter)
  return session.waitFor(`the screen ${path}`, `${SHOWN.replace('return location', 'const at = location')}; return at === arguments[0] ? at : null`, 15000, path)
}

async function openByAddress(session, path) {
  await session.execute('location.hash = arguments[0]', path)
  return session.waitFor(`the screen ${path}`, `${SHOWN.replace('return location', 'const at = location')}; return at === arguments[0] ? at : null`, 15000, path)
}

const fileName = (path) => (path === '/' ? 'home' : path.slice(1).replaceAll('/', '-'))

/** The flashcards of the theme "Couleurs", played with the keyboard to the result card. */
async function playFlashcards(session) {
  await openFromSidebar(session, '/jeux/cartes')
  await tabTo(session, '[data-test="picker-toggle"]')
  await session.press(Key.ArrowDown)
  await session.waitFor('the theme list', 'return document.querySelector(\'[role="listbox"]\') !== null')
  await session.press('cou')
  await session.press(Key.Enter)
  await session.waitFor('the first card', 'return document.querySelector(\'[data-test="counter"]\')?.textContent.trim().startsWith("1 /")')
  await shoot(session, '1280x820', 'cartes-card')
  let cards = 0
  for (; cards < 40; cards++) {
    const state = await session.execute(`return document.querySelector('[data-test="result"]') ? 'result' : document.querySelector('[data-test="counter"]')?.textContent.trim()`)
    if (state === 'result') break
    await session.press(Key.Space)
    await session.waitFor('the back of the card', 'return document.querySelector(\'[data-test="knew"]\') !== null')
    await session.press(Key.ArrowRight)
    await session.waitFor(
      'the next card',
      `return document.querySelector('[data-test="result"]') !== null || document.querySelector('[data-test="counter"]')?.textContent.trim() !== arguments[0]`,
      15000,
      state,
    )
  }
  const result = await session.waitFor('the result card', 'return document.querySelector(\'[data-test="result"]\')?.innerText')
  checked(cards === 12, `the deck of 12 cards was played with Space and the right arrow (${cards})`)
  checked(result.includes('12 / 12'), 'the result card counts 12 right answers of 12')
  await sleep(400)
  await shoot(session, '1280x820', 'cartes-result')
  const progress = await session.execute("return JSON.parse(localStorage.getItem('talvino.progress'))")
  checked(progress.sessions?.[0]?.game === 'cartes', 'the session is in the progress store')
}

const home = mkdtempSync(join(tmpdir(), 'talvino-webdriver-'))
const children = []
let driver
let session
let failed = false
try {
  checked(existsSync(program), `the test build of the program is there (${program})`)
  checked(existsSync(serverBin), `the reference server is built (${serverBin})`)
  mkdirSync(join(home, 'runtime'))
  chmodSync(join(home, 'runtime'), 0o700)
  const display = await startDisplay()
  children.push(display.server)
  const { server, base } = await startServer(home, environment(home))
  children.push(server)
  const env = environment(home, { DISPLAY: display.display, TALVINO_E2E_SERVER: base })
  const port = await freePort()
  driver = await startDriver(port, env)
  children.push(driver.process)

  session = await Session.start(port, program)
  checked(true, 'WebKitWebDriver started the program with --automation and opened a session')
  await session.waitFor('the interface', "return document.readyState === 'complete' && location.protocol === 'talvino:'")
  await shoot(session, '1280x820', 'splash')
  // A learner of English who speaks French and has answered the usage question.
  await session.execute(`localStorage.clear()
    localStorage.setItem('talvino.native', 'fr')
    localStorage.setItem('talvino.target', 'en')
    localStorage.setItem('talvino.usage', 'no')`)
  await session.refresh()
  checked((await session.waitFor('the home screen', SHOWN, 30000)) === '/', 'the splash gives way to the home screen')
  const size = await session.execute('return [innerWidth, innerHeight]')
  checked(size[0] === 1280 && size[1] === 820, `the window opens at 1280×820 (${size})`)
  await shoot(session, '1280x820', 'home')

  const sidebar = await session.execute("return [...document.querySelectorAll('aside nav a')].map((a) => a.getAttribute('href').slice(1))")
  for (const path of ['/progression', '/verbes', '/listes', '/reglages', '/compte']) checked(sidebar.includes(path), `the sidebar leads to ${path}`)
  for (const path of sidebar) {
    checked((await openFromSidebar(session, path)) === path, `${path} is reached with Tab and Enter`)
    await sleep(300)
    await shoot(session, '1280x820', fileName(path))
  }
  for (const path of ['/niveau', '/legal']) {
    checked((await openByAddress(session, path)) === path, `${path} shows`)
    await sleep(300)
    await shoot(session, '1280x820', fileName(path))
  }
  await openByAddress(session, '/')
  await playFlashcards(session)

  await session.setWindowSize(1000, 680)
  await session.waitFor('the smaller window', 'return innerWidth <= 1000 && innerHeight <= 680')
  const small = await session.execute('return [innerWidth, innerHeight]')
  checked(small[0] === 1000 && small[1] === 680, `the window takes its smallest size, 1000×680 (${small})`)
  for (const path of ['/', ...sidebar, '/niveau', '/legal']) {
    await openByAddress(session, path)
    await sleep(300)
    const overflow = await session.execute('return document.documentElement.scrollWidth - innerWidth')
    checked(overflow <= 0, `${path} fits the width of the small window`)
    await shoot(session, '1000x680', fileName(path))
  }

  const errors = driver.output().split('\n').filter((line) => line.includes('CONSOLE JS ERROR'))
  checked(errors.length === 0, `the web view reported no page error${errors.length ? `: ${errors.join(' | ')}` : ''}`)
  console.log(`screenshots in ${shots}`)
} catch (error) {
  failed = true
  console.error(error)
  if (driver) console.error(`-- WebKitWebDriver and the program said:\n${driver.output().slice(-4000)}`)
} finally {
  if (session) await session.end()
  for (const child of children.reverse()) child.kill()
  rmSync(home, { recursive: true, force: true })
}
console.log(`desktop webdriver: ${passed} passed, ${failed ? 1 : 0} failed`)
process.exit(failed ? 1 : 0)
