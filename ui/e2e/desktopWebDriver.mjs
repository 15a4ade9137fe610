// The real desktop program driven by a WebDriver client: WebKitWebDriver starts the test build of
// the program (its real interface, automation allowed when started with --automation) under a
// display of its own, against the reference server on loopback. The learner's keys are WebDriver
// key actions, real key events in the web view. The splash, the home screen, every game played to
// its result card, the placement test, the progression, a list filled from a file and exported
// through the host's save dialog, the settings, an account registered on that server and
// synchronised twice, signed out and in again, the legal screen; then every
// screen again at the smallest window size, which must fit it. A screenshot of each is kept. Any
// page error reported by the web view fails the run.
//
// Usage: node e2e/desktopWebDriver.mjs [directory for the screenshots]
// Environment: TALVINO_WEBDRIVER_HOST (the test build), TALVINO_SERVER_BIN (the reference server).
import { chmodSync, existsSync, mkdirSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { Driven } from './desktopDriven.mjs'
import { GAMES, gameSettings, playGames } from './desktopGames.mjs'
import { account, legal, lists, placement, progression, settings } from './desktopScreens.mjs'
import { environment, freePort, sleep, startDisplay } from './desktop.mjs'
import { check, startReferenceServer } from './steps.mjs'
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

const fileName = (path) => (path === '/' ? 'home' : path.slice(1).replaceAll('/', '-'))

// In the page: where the sidebar entry arguments[0] lies, against its list's visible part, the
// footer and the window; and whether a click in its middle lands on it.
const ENTRY_PLACE = `
  const link = document.querySelector('aside nav a[href="#' + arguments[0] + '"]')
  const nav = link.closest('nav').getBoundingClientRect()
  const footer = document.querySelector('aside footer').getBoundingClientRect()
  const at = link.getBoundingClientRect()
  const hit = document.elementFromPoint(at.left + at.width / 2, at.top + at.height / 2)
  return { inList: at.top >= nav.top - 1 && at.bottom <= nav.bottom + 1, aboveFooter: at.bottom <= footer.top + 1,
    footerShown: footer.bottom <= innerHeight + 1, clickable: hit !== null && link.contains(hit) }`

/** At the smallest size the sidebar's entries outgrow the window: its list scrolls on its own,
 * the footer stays in sight, the last entry, reached with Tab, comes into view and takes a
 * pointer click, and the current screen's entry is brought into sight when the screen changes. */
async function sidebarReach(page) {
  await page.open('/')
  await page.run("document.querySelector('aside nav').scrollTop = 0")
  const last = await page.run("return [...document.querySelectorAll('aside nav a')].at(-1).getAttribute('href').slice(1)")
  const before = await page.run(ENTRY_PLACE, last)
  console.log(`# at 1000×680 the last sidebar entry, ${last}, starts ${before.inList ? 'in sight' : 'out of sight'}`)
  await page.tabTo(`aside nav a[href="#${last}"]`)
  await sleep(300) // a smooth scroll, if any, ends
  const focused = await page.run(ENTRY_PLACE, last)
  checked(focused.inList && focused.aboveFooter && focused.clickable, `sidebar: the last entry ${last}, reached with Tab, scrolls into view above the footer (${JSON.stringify(focused)})`)
  checked(focused.footerShown, 'sidebar: the footer stays inside the window')
  await page.shoot('1000x680', 'sidebar-end')
  await page.session.click(`aside nav a[href="#${last}"]`)
  await page.waitFor(`the screen ${last}`, `return location.hash === '#' + arguments[0]`, 30000, last)
  checked(true, `sidebar: a click on the last entry opens ${last}`)
  // Reached by its address, a screen's entry comes into sight in the list too.
  await page.open('/')
  await page.run("document.querySelector('aside nav').scrollTop = 0")
  await page.open(last)
  await sleep(300)
  const opened = await page.run(ENTRY_PLACE, last)
  checked(opened.inList && opened.clickable, `sidebar: ${last} opened by its address brings its entry into sight (${JSON.stringify(opened)})`)
}

/** Every screen at the smallest window size: it fits the width, its content scrolls into view
 * to its last element, and a screenshot is kept. */
async function smallWindow(page, session, screens) {
  await session.setWindowSize(1000, 680)
  await page.waitFor('the smaller window', 'return innerWidth <= 1000 && innerHeight <= 680')
  const small = await page.run('return [innerWidth, innerHeight]')
  checked(small[0] === 1000 && small[1] === 680, `the window takes its smallest size, 1000×680 (${small})`)
  await sidebarReach(page)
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
  const { server, origin } = await startReferenceServer(serverBin, ['--listen', '127.0.0.1:0', '--data', join(home, 'server-data')])
  children.push(server)
  // The program and its page both talk to this server: the account below registers on it.
  const env = environment(home, { DISPLAY: display.display, TALVINO_E2E_SERVER: origin })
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
  // After registering, the matching game is played once more: XP to synchronise a second time.
  await account(page, origin, GAMES.find(([name]) => name === 'liens')[1])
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
