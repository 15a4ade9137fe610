// The learner's lists in the desktop program, end to end: the real program, unchanged, under its
// own Xvfb display with an isolated home. A list is created, a spreadsheet's CSV file (byte-order
// mark, CRLF, header row, quoted cell) is chosen in the system's file chooser, the words are
// exported through the host's save dialog to the file the test types in it, a second export is
// cancelled, and the list is played as flashcards with real key presses. The page is read and
// clicked through WebKit's remote inspector and real X pointer events.
//
// Usage: node --experimental-websocket e2e/desktopLists.mjs [directory for screenshots]
// Environment: TALVINO_BIN (the desktop program).
import { spawn, spawnSync } from 'node:child_process'
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, relative } from 'node:path'
import { fileURLToPath } from 'node:url'
import { environment, freePort, InspectedPage, pressKey, sleep, startDisplay, until } from './desktop.mjs'
import { check } from './steps.mjs'

const repository = fileURLToPath(new URL('../..', import.meta.url))
const program = process.env.TALVINO_BIN ?? join(repository, 'build/native/talvino')
const shots = process.argv[2]
const SPREADSHEET = '\uFEFFFrançais;Allemand\r\nle chien;der Hund\r\n"chat; matou";die Katze\r\nla maison;das Haus\r\nle livre;das Buch\r\n'
const EXPORTED = 'le chien;der Hund\n"chat; matou";die Katze\nla maison;das Haus\nle livre;das Buch'

/** Every file under a directory, as paths relative to it. */
function filesUnder(root, dir = root) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
    entry.isDirectory() ? filesUnder(root, join(dir, entry.name)) : [relative(root, join(dir, entry.name))],
  )
}

const home = mkdtempSync(join(tmpdir(), 'talvino-desktop-lists-'))
const children = []
let page
let display
let status = 0

const page$ = (expression) => page.evaluate(expression)
const text = (selector) => page$(`document.querySelector(${JSON.stringify(selector)})?.textContent.trim() ?? null`)
const xdo = (...args) => spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' })
const mainWindow = () => xdo('search', '--onlyvisible', '--name', '^Talvino$').stdout.trim().split('\n')[0] || xdo('search', '--onlyvisible', '--name', 'Talvino').stdout.trim().split('\n')[0]

function shot(name) {
  if (!shots) return
  spawnSync('import', ['-display', display, '-window', 'root', '-crop', '1280x820+0+0', join(shots, `desktop-lists-${name}.png`)])
}

/** A real pointer click in the middle of the element. */
async function click(selector) {
  await until(selector, () => page$(`document.querySelector(${JSON.stringify(selector)}) !== null`), 15000)
  const box = JSON.parse(await page$(`JSON.stringify(document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect())`))
  const [, left, top] = /Position: (-?\d+),(-?\d+)/.exec(xdo('getwindowgeometry', mainWindow()).stdout)
  xdo('mousemove', String(Number(left) + Math.round(box.x + box.width / 2)), String(Number(top) + Math.round(box.y + box.height / 2)))
  xdo('click', '1')
  await sleep(250)
}

/** Types into whatever has the keyboard focus, as a keyboard would. */
async function type(textToType) {
  xdo('type', '--delay', '40', textToType)
  await sleep(200)
}

/** Waits for the system dialog the program opened, and gives it the keyboard. */
async function focusDialog() {
  const main = mainWindow()
  const dialog = await until(
    'a system dialog',
    () => xdo('search', '--onlyvisible', '--classname', '.').stdout.trim().split('\n').find((id) => id !== '' && id !== main),
    15000,
  )
  xdo('windowfocus', '--sync', dialog)
  await sleep(500)
  return dialog
}

try {
  check(existsSync(program), `the desktop program is built (${program})`)
  mkdirSync(join(home, 'runtime'))
  chmodSync(join(home, 'runtime'), 0o700)
  mkdirSync(join(home, 'Documents'))
  const spreadsheet = join(home, 'Documents', 'vocabulaire.csv')
  writeFileSync(spreadsheet, SPREADSHEET)
  const before = new Set(filesUnder(home))

  const started = await startDisplay()
  display = started.display
  children.push(started.server)
  // A French keyboard has "é" on a key of its own: typed like any letter, never through a key
  // remapped on the fly, which the first key press after it may miss.
  check(spawnSync('setxkbmap', ['-display', display, 'fr']).status === 0, 'the display has a French keyboard')
  const port = await freePort()
  const host = spawn(program, [], {
    env: environment(home, { DISPLAY: display, WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${port}` }),
    stdio: ['ignore', 'ignore', 'pipe'],
  })
  children.push(host)
  let hostSaid = ''
  host.stderr.on('data', (chunk) => (hostSaid += chunk))
  page = await InspectedPage.open(port)

  // An English speaker learning Italian, with the interface in French; usage statistics already
  // answered, so that no dialog comes over the screen.
  await until('the interface', () => page$("document.querySelector('aside') !== null"), 60000)
  await page$(
    "localStorage.setItem('talvino.native', 'en'); localStorage.setItem('talvino.target', 'it'); localStorage.setItem('talvino.uilang', 'fr'); localStorage.setItem('talvino.usage', 'no'); location.hash = '#/listes'; location.reload(); true",
  )
  await sleep(1000)
  await until('the list overview', () => page$("location.hash === '#/listes' && document.querySelector('[data-test=\"new\"]') !== null"), 60000)
  await sleep(2500) // the splash fades out
  check((await page$('document.title')) === 'Mes listes', 'the window is titled "Mes listes"')

  await click('[data-test="new"]')
  await until('the name field', () => page$("document.activeElement?.dataset?.test === 'name'"), 10000)
  await type('Voyage: été/2024')
  await click('[data-test="lang-a"] button')
  await click('[data-test="lang-a"] [role="option"]:nth-child(1)') // Français
  await click('[data-test="lang-b"] button')
  await click('[data-test="lang-b"] [role="option"]:nth-child(5)') // Allemand
  const typedName = await page$("document.querySelector('[data-test=\"name\"]').value")
  check(typedName === 'Voyage: été/2024', `the name is typed (${typedName})`)
  await click('[data-test="create"]')
  await until('the editor', () => page$("/^#\\/listes\\/[a-z0-9]+$/.test(location.hash)"), 10000)
  const listId = (await page$('location.hash')).split('/').pop()

  // The spreadsheet's file, chosen in the system's file chooser.
  await click('[data-test="import-toggle"]')
  await click('[data-test="import-panel"] label')
  await focusDialog()
  xdo('key', 'ctrl+l')
  await sleep(300)
  await type(spreadsheet)
  xdo('key', 'Return')
  await until('the import message', () => text('[data-test="import-message"]'), 15000)
  check((await text('[data-test="import-message"]')) === '4 mots ajoutés', 'the file adds four words, its header row left out')
  await page$('window.scrollTo(0, 0); document.activeElement?.blur(); true')
  await sleep(500)
  shot('1-editor')

  // Export through the host's save dialog, to the file typed in it.
  const chosen = join(home, 'Documents', 'export-voyage.csv')
  await click('[data-test="export"]')
  await focusDialog()
  xdo('key', 'ctrl+a')
  await type(chosen)
  xdo('key', 'Return')
  await until('the saved label', () => page$("document.querySelector('[data-test=\"export\"]')?.textContent.includes('Fichier enregistré')"), 15000)
  check(existsSync(chosen) && readFileSync(chosen, 'utf8') === EXPORTED, 'the chosen file holds the four pairs as CSV')
  // A second export, cancelled: nothing is written and nothing is said.
  await sleep(2600)
  await click('[data-test="export"]')
  await focusDialog()
  xdo('key', 'Escape')
  await until('the export button back', () => page$("document.querySelector('[data-test=\"export\"]')?.textContent.trim() === 'Exporter en CSV'"), 15000)
  const written = filesUnder(home).filter((file) => !before.has(file) && file.endsWith('.csv'))
  check(JSON.stringify(written) === JSON.stringify([relative(home, chosen)]), `only the chosen file was written (${written.join(', ')})`)

  // The overview, then the flashcards on the list, with real keys.
  await click('[data-test="back"]')
  await until('the overview', () => page$(`document.querySelector('[data-list="${listId}"]') !== null`), 10000)
  await page$('document.activeElement?.blur(); true')
  await sleep(400)
  shot('2-overview')
  check((await text(`[data-list="${listId}"] [data-test="summary"]`)).replace(/\s+/g, '').includes('4mots'), 'the overview counts four words')
  await click(`[data-list="${listId}"] [data-test="play"]`)
  await until('the flashcards', () => page$("location.hash === '#/jeux/cartes' && document.querySelector('[data-test=\"counter\"]') !== null"), 15000)
  check((await text('[data-test="picker-toggle"]')).includes('Voyage: été/2024'), 'the flashcards open on the list')
  for (let card = 0; card < 8 && !(await page$("document.querySelector('[data-test=\"result\"]') !== null")); card++) {
    const position = await text('[data-test="counter"]')
    pressKey(display, 'space')
    await until('the answer buttons', () => page$("document.querySelector('[data-test=\"knew\"]') !== null"), 10000)
    if (card === 0) {
      await sleep(600)
      shot('3-card')
    }
    pressKey(display, 'Right')
    await until('the next card', () => page$(`document.querySelector('[data-test="result"]') !== null || document.querySelector('[data-test="counter"]')?.textContent.trim() !== ${JSON.stringify(position)}`), 10000)
  }
  check(await page$("document.querySelector('[data-test=\"result\"]') !== null"), 'the deck of the list ends on the result card')
  const answered = await page$(`Object.keys(JSON.parse(localStorage.getItem('talvino.progress')).words).filter((key) => key.startsWith('de:${listId}.')).length`)
  check(answered === 4, `the four answers are recorded under the list's word ids (${answered})`)
  check(host.exitCode === null, 'the program is still running')
} catch (error) {
  console.error(error)
  status = 1
} finally {
  page?.close()
  for (const child of children.reverse()) child.kill()
  await sleep(300)
  rmSync(home, { recursive: true, force: true })
}
process.exit(status)
