// The real desktop program driven by a WebDriver client: WebKitWebDriver starts the test build of
// the program (its real interface, automation allowed when started with --automation) under a
// display of its own, against the reference server on loopback. The learner's keys are WebDriver
// key actions, real key events in the web view. The splash, the home screen, every game played to
// its result card, the placement test, the progression, a list filled from a file and exported
// through the host's save dialog, the settings, the account's forms, the legal screen; then every
// screen again at the smallest window size, which must fit it. A screenshot of each is kept. Any
// page error reported by the web view fails the run.
//
// Usage: node e2e/desktopWebDriver.mjs [directory for the screenshots]
// Environment: TALVINO_WEBDRIVER_HOST (the test build), TALVINO_SERVER_BIN (the reference server).
import { spawn } from 'node:child_process'
import { chmodSync, existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { Driven } from './desktopDriven.mjs'
import { gameSettings, playGames } from './desktopGames.mjs'
import { account, legal, lists, placement, progression, settings } from './desktopScreens.mjs'
import { environment, freePort, sleep, startDisplay, until } from './desktop.mjs'
import { check } from './steps.mjs'
import { descendants, Session, startDriver } from './webdriver.mjs'

const repository = fileURLToPath(new URL('../..', import.meta.url))
const program = process.env.TALVINO_WEBDRIVER_HOST ?? join(repository, 'build/native/talvino-webdriver-host')
const serverBin = process.env.TALVINO_SERVER_BIN ?? join(repository, 'build/server/talvino-server')
const shots = process.argv[2] ?? join(repository, 'build/screenshots/desktop')
const started = Date.now()

let passed = 0
const checked = (condition, message) => {
  check(condition, message)
  passed++
}

async function startServer(home, env) {
  const server = spawn(serverBin, ['--listen', '127.0.0.1:0', '--data', join(home, 'server-data')], { env, stdio: ['ignore', 'ignore', 'pipe'] })
  let said = ''
  server.stderr.on('data', (chunk) => (said += chunk))
  const port = await until('the reference server', () => {
    if (server.exitCode !== null) throw new Error(`the reference server stopped: ${said}`)
    return /listening on 127\.0\.0\.1:(\d+)/.exec(said)?.[1]
  }, 30000)
  return { server, base: `http://127.0.0.1:${port}` }
}

const fileName = (path) => (path === '/' ? 'home' : path.slice(1).replaceAll('/', '-'))

/** Every screen at the smallest window size: it fits the width, its content scrolls into view
 * to its last element, and a screenshot is kept. */
async function smallWindow(page, session, screens) {
  await session.setWindowSize(1000, 680)
  await page.waitFor('the smaller window', 'return innerWidth <= 1000 && innerHeight <= 680')
  const small = await page.run('return [innerWidth, innerHeight]')
  checked(small[0] === 1000 && small[1] === 680, `the window takes its smallest size, 1000×680 (${small})`)
  for (const path of screens) {
    await page.open(path)
    await sleep(300)
    const fit = await page.run(`const main = document.querySelector('main')
      const last = main.lastElementChild
      main.scrollTop = main.scrollHeight
      const bottom = last ? last.getBoundingClientRect().bottom : 0
      const seen = bottom <= main.getBoundingClientRect().bottom + 2
      main.scrollTop = 0
      const aside = document.querySelector('aside')
      return { overflow: document.documentElement.scrollWidth - innerWidth, seen,
        sidebar: aside ? aside.scrollHeight <= aside.clientHeight + 1 || getComputedStyle(aside.querySelector('nav') ?? aside).overflowY !== 'visible' || getComputedStyle(aside).overflowY === 'auto' : true }`)
    checked(fit.overflow <= 0, `${path} fits the width of the small window (${fit.overflow} px over)`)
    checked(fit.seen, `${path}: the end of the screen scrolls into view`)
    checked(fit.sidebar, `${path}: the sidebar's entries all reach the window`)
    await page.shoot('1000x680', fileName(path))
  }
}

const home = mkdtempSync(join(tmpdir(), 'talvino-webdriver-'))
const children = []
let driver
let session
let failed = false

/** Ends every process of the run by its id: the driven program and its web processes, the
 * driver, the server, the display. */
function endProcesses() {
  const driven = driver ? descendants(driver.process.pid) : []
  for (const child of children.reverse()) child.kill()
  for (const pid of driven) {
    try {
      process.kill(pid, 'SIGKILL')
    } catch {
      // already gone with the driver
    }
  }
}

// Each call is bounded; this bounds the whole run, whatever the page or the driver do.
const RUN_LIMIT_MS = 25 * 60_000
const watchdog = setTimeout(() => {
  console.error(`desktop webdriver: the run took more than ${RUN_LIMIT_MS / 60_000} minutes; stopped`)
  if (driver) console.error(`-- WebKitWebDriver and the program said:\n${driver.output().slice(-4000)}`)
  endProcesses()
  rmSync(home, { recursive: true, force: true })
  process.exit(1)
}, RUN_LIMIT_MS)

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
  const page = new Driven(session, shots, checked)
  await page.waitFor('the interface', "return document.readyState === 'complete' && location.protocol === 'talvino:'", 60000)
  await page.shoot('1280x820', 'splash')
  // A learner of English who speaks French and has answered the usage question, with a list of
  // words and sentences for the written games.
  await page.run(
    `localStorage.clear()
    localStorage.setItem('talvino.native', 'fr')
    localStorage.setItem('talvino.target', 'en')
    localStorage.setItem('talvino.usage', 'no')
    for (const [key, value] of Object.entries(arguments[0])) localStorage.setItem(key, value)`,
    gameSettings(),
  )
  await session.refresh()
  checked((await page.waitForScreen(90000)) === '/', 'the splash gives way to the home screen')
  await page.installRecorders()
  const size = await page.run('return [innerWidth, innerHeight]')
  checked(size[0] === 1280 && size[1] === 820, `the window opens at 1280×820 (${size})`)
  await page.shoot('1280x820', 'home')

  const sidebar = await page.run("return [...document.querySelectorAll('aside nav a')].map((a) => a.getAttribute('href').slice(1))")
  for (const path of ['/jeux/cartes', '/progression', '/verbes', '/listes', '/reglages', '/compte']) checked(sidebar.includes(path), `the sidebar leads to ${path}`)
  for (const path of sidebar) {
    checked((await page.openFromSidebar(path)) === path, `${path} is reached with Tab and Enter`)
    await page.shoot('1280x820', fileName(path))
  }

  await playGames(page)
  await placement(page)
  await progression(page)
  const listId = await lists(page, { home, display: display.display })
  await settings(page)
  await account(page)
  await legal(page)

  await smallWindow(page, session, [...sidebar, `/listes/${listId}`, '/niveau', '/legal'])

  const pageErrors = await page.pageErrors()
  const consoleErrors = driver.output().split('\n').filter((line) => line.includes('CONSOLE JS ERROR'))
  const errors = [...pageErrors, ...consoleErrors]
  checked(errors.length === 0, `the web view reported no page error${errors.length ? `: ${errors.join(' | ')}` : ''}`)
  console.log(`${page.shotCount} screenshots in ${shots}`)
} catch (error) {
  failed = true
  console.error(error)
  if (session) {
    // What the window showed when the run stopped, beside the others.
    await new Driven(session, shots, () => {}).shoot('failure', 'failure').catch(() => {})
    console.error(`the window at the failure: ${join(shots, 'failure', 'failure.png')}`)
  }
  if (driver) console.error(`-- WebKitWebDriver and the program said:\n${driver.output().slice(-4000)}`)
} finally {
  if (session) await session.end()
  endProcesses()
  clearTimeout(watchdog)
  await sleep(300)
  rmSync(home, { recursive: true, force: true })
}
console.log(`desktop webdriver: ${passed} passed, ${failed ? 1 : 0} failed, ${Math.round((Date.now() - started) / 1000)} s`)
process.exit(failed ? 1 : 0)
