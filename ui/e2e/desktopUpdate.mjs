// Self-update of an installed copy, end to end on this system. Version 2.4.0 of the program is
// packed as an update file and published, signed with the development key, into the data of a
// reference server on a loopback port of its own; version 2.3.4 is installed by install-local
// into a temporary root and started from its launcher under Xvfb. The learner opens the banner's
// notes (kept as a screenshot) and presses its button: a tampered update file is refused, the
// banner says so and 2.3.4 stays in place; with the right file the program restarts as 2.4.0
// from the same place, and nothing of the old copy is left. Each build carries its own version:
// the version the running program reports (e2e_process, a command of these test builds) comes
// from the program the installed copy holds. The page is read through WebKit's remote inspector
// (WEBKIT_INSPECTOR_HTTP_SERVER, which the restarted program inherits); clicks are real X clicks.
//
// Usage: node --experimental-websocket e2e/desktopUpdate.mjs [directory for screenshots]
// Environment: TALVINO_UPDATE_OLD_BIN, TALVINO_UPDATE_NEW_BIN (the 2.3.4 and 2.4.0 builds),
// TALVINO_SERVER_BIN, TALVINO_UPDATE_VERIFY, TALVINO_UPDATE_SECRET_KEY (the key their builds trust).
import { spawn, spawnSync } from 'node:child_process'
import { createHash } from 'node:crypto'
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, readlinkSync, realpathSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { environment, freePort, InspectedPage, sleep, startDisplay, until } from './desktop.mjs'
import { check } from './steps.mjs'

const repository = fileURLToPath(new URL('../..', import.meta.url))
const build = join(repository, 'build')
const oldProgram = process.env.TALVINO_UPDATE_OLD_BIN ?? join(build, 'native/talvino-update-host-2.3.4')
const newProgram = process.env.TALVINO_UPDATE_NEW_BIN ?? join(build, 'native/talvino-update-host-2.4.0')
const serverProgram = process.env.TALVINO_SERVER_BIN ?? join(build, 'server/talvino-server')
const verifier = process.env.TALVINO_UPDATE_VERIFY ?? join(build, 'native/talvino-update-verify')
const secretKey = process.env.TALVINO_UPDATE_SECRET_KEY ?? join(build, 'dev-update-key/update.key')
const shots = process.argv[2]
const NOTES = '## Ajouté\n- Le jeu des verbes au passé composé\n- Dix nouveaux thèmes de niveau B2\n## Corrigé\n- La série du jour compte les révisions du soir'
const RESTART = 'Mettre à jour et redémarrer'
const REFUSED = 'La mise à jour a échoué (Signature de la mise à jour invalide : fichier refusé).'

const sha256 = (path) => createHash('sha256').update(readFileSync(path)).digest('hex')

function run(command, args, env = {}) {
  const done = spawnSync(command, args, { env: { ...process.env, ...env }, encoding: 'utf8', timeout: 120000 })
  check(done.status === 0, `${command.split('/').pop()} ${args[0] ?? ''} ran (${(done.stderr ?? String(done.error)).trim().split('\n').pop()})`)
  return done
}

function startServer(data) {
  const server = spawn(serverProgram, ['--listen', '127.0.0.1:0', '--data', data], { stdio: ['ignore', 'ignore', 'pipe'] })
  return new Promise((resolve, reject) => {
    let said = ''
    server.stderr.on('data', (chunk) => {
      said += chunk
      const port = /listening on 127\.0\.0\.1:(\d+)/.exec(said)
      if (port) resolve({ server, base: `http://127.0.0.1:${port[1]}` })
    })
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${said}`)))
  })
}

/** A command of the host, called from the page as the interface calls it; {ok, text}. A call
 * that a reload of the page cut off (no answer, or a failed load) is made again. */
async function askHost(page, command) {
  for (let attempt = 1; ; attempt++) {
    const slot = `__e2e${Date.now()}${Math.floor(Math.random() * 1e6)}`
    const call = `fetch('ipc://localhost/' + encodeURIComponent(${JSON.stringify(command)}), { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' })
      .then(async (r) => { window.${slot} = JSON.stringify({ ok: r.ok, text: await r.text() }) }, (e) => { window.${slot} = JSON.stringify({ cut: String(e) }) })`
    await until(`the page to call ${command}`, () => page.evaluate(`(${call}, true)`), 60000)
    let answer = null
    try {
      answer = JSON.parse(await until(`the answer to ${command}`, () => page.evaluate(`window.${slot}`), 30000))
    } catch {}
    if (answer && !answer.cut) return answer
    if (attempt === 5) throw new Error(`no answer to ${command} (${answer?.cut ?? 'none'})`)
    await sleep(2000)
  }
}

/** Which program answers in the window: its version and process id. */
async function runningProgram(page) {
  const answer = await askHost(page, 'e2e_process')
  check(answer.ok, `the program says which it is (${answer.text})`)
  return JSON.parse(answer.text)
}

function windowOrigin(display) {
  const env = { ...process.env, DISPLAY: display }
  const id = spawnSync('xdotool', ['search', '--sync', '--onlyvisible', '--name', 'Talvino'], { env, encoding: 'utf8', timeout: 30000 }).stdout.trim().split('\n')[0]
  check(Boolean(id), 'the program window is on the display')
  const shell = spawnSync('xdotool', ['getwindowgeometry', '--shell', id], { env, encoding: 'utf8' }).stdout
  return { x: Number(/X=(-?\d+)/.exec(shell)?.[1] ?? 0), y: Number(/Y=(-?\d+)/.exec(shell)?.[1] ?? 0) }
}

/** A real mouse click on the enabled button of that accessible name. */
async function pressButton(page, display, name) {
  const centre = await until(
    `the button "${name}"`,
    () =>
      page.evaluate(`(() => {
        const button = [...document.querySelectorAll('button')].find((b) => (b.getAttribute('aria-label') || b.textContent).trim() === ${JSON.stringify(name)})
        if (!button || button.disabled) return null
        button.scrollIntoView({ block: 'center' })
        const r = button.getBoundingClientRect()
        const x = r.x + r.width / 2
        const y = r.y + r.height / 2
        // Nothing in front of it: the splash may still cover a banner that has already appeared.
        const front = document.elementFromPoint(x, y)
        if (!front || !button.contains(front)) return null
        return JSON.stringify({ x, y })
      })()`),
    60000,
  )
  const { x, y } = JSON.parse(centre)
  const origin = windowOrigin(display)
  const env = { ...process.env, DISPLAY: display }
  const clicked = spawnSync('xdotool', ['mousemove', String(Math.round(origin.x + x)), String(Math.round(origin.y + y)), 'click', '1'], { env })
  check(clicked.status === 0, `"${name}" pressed`)
}

function screenshot(display, name) {
  if (!shots) return
  mkdirSync(shots, { recursive: true })
  const file = join(shots, name)
  spawnSync('import', ['-display', display, '-window', 'root', '-crop', '1280x820+0+0', file])
  console.log(`screenshot: ${file}`)
}

const bannerText = (page) => page.evaluate("document.querySelector('[data-test=\"update-text\"]')?.textContent ?? null")

/** Processes of this run that are not our children: the swap script and the copy it starts. */
function processesUnder(dir) {
  const found = []
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry) || Number(entry) === process.pid) continue
    try {
      const commandLine = readFileSync(`/proc/${entry}/cmdline`, 'latin1')
      let exe = ''
      try {
        exe = readlinkSync(`/proc/${entry}/exe`)
      } catch {}
      if (commandLine.includes(dir) || exe.startsWith(dir)) found.push(Number(entry))
    } catch {}
  }
  return found
}

const processGone = (pid) => !existsSync(`/proc/${pid}`) || readFileSync(`/proc/${pid}/stat`, 'latin1').split(') ')[1]?.startsWith('Z')

const work = realpathSync(mkdtempSync(join(tmpdir(), 'talvino-desktop-update-')))
const home = join(work, 'home')
const root = join(work, 'local')
const data = join(work, 'server-data')
const copy = join(root, 'lib/talvino')
const launcher = join(root, 'bin/talvino')
const children = []
let page
let display
let status = 0
try {
  for (const file of [oldProgram, newProgram, serverProgram, verifier, secretKey]) check(existsSync(file), `${file} is built`)
  mkdirSync(join(home, 'runtime'), { recursive: true })
  chmodSync(join(home, 'runtime'), 0o700)

  // The publisher's side: 2.4.0 packed as the update file of self-contained copies, signed and listed.
  const updateFile = join(work, 'Talvino_2.4.0_x86_64.tar.zst')
  run(join(repository, 'scripts/pack-update'), [newProgram, updateFile])
  run(join(repository, 'scripts/publish-release'), ['2.4.0', 'linux-x86_64', updateFile, NOTES], {
    TALVINO_DATA_DIR: data,
    TALVINO_UPDATE_SECRET_KEY: secretKey,
    TALVINO_UPDATE_VERIFY: verifier,
  })
  const published = join(data, 'releases/Talvino_2.4.0_x86_64.tar.zst')
  check(existsSync(`${published}.minisig`), 'the update file is published with its signature')
  const { server, base } = await startServer(data)
  children.push(server)

  // The learner's side: 2.3.4 installed for the user.
  run(join(repository, 'scripts/install-local'), [oldProgram], { TALVINO_LOCAL_ROOT: root })
  check(sha256(join(copy, 'talvino')) === sha256(oldProgram), 'the installed copy holds the 2.3.4 program')
  check(existsSync(join(copy, '.talvino-self-contained')), 'and is marked as self-contained')
  check(realpathSync(launcher) === join(copy, 'talvino'), 'the launcher starts it')
  const entry = join(root, 'share/applications/app.talvino.desktop.desktop')
  check(readFileSync(entry, 'utf8').split('\n').includes(`Exec=${launcher}`), 'the desktop entry starts the launcher')
  run('desktop-file-validate', [entry])

  const started = await startDisplay()
  display = started.display
  children.push(started.server)
  const inspector = await freePort()
  const env = environment(home, { DISPLAY: display, WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${inspector}`, TALVINO_E2E_SERVER: base })
  const first = spawn(launcher, [], { env, stdio: ['ignore', 'ignore', 'pipe'] })
  children.push(first)
  let firstSaid = ''
  first.stderr.on('data', (chunk) => (firstSaid += chunk))
  page = await InspectedPage.open(inspector)

  // A French speaker learning English, past the usage question, on the home screen.
  await until('the interface', () => page.evaluate("document.querySelector('aside') !== null"), 120000)
  await until('the learner\'s settings', () =>
    page.evaluate(
      "localStorage.setItem('talvino.native', 'fr'); localStorage.setItem('talvino.target', 'en'); localStorage.setItem('talvino.uilang', 'fr'); localStorage.setItem('talvino.usage', 'no'); localStorage.getItem('talvino.uilang') === 'fr' && localStorage.getItem('talvino.usage') === 'no'",
    ),
  60000)
  await until('a reload', () => page.evaluate('location.reload(), true'), 60000)
  const inFrench = "document.documentElement.lang === 'fr' && document.querySelector('aside') !== null"
  await until('the interface in French', () => page.evaluate(inFrench), 120000)
  const before = await runningProgram(page)
  check(before.version === '2.3.4' && before.pid === first.pid, `2.3.4 runs from the installed copy (${JSON.stringify(before)})`)
  const announced = await until('the update banner', () => bannerText(page), 120000)
  check(announced.includes('Nouvelle version de Talvino disponible (v2.4.0)'), `the banner announces 2.4.0 (${announced.trim()})`)

  await pressButton(page, display, 'Voir les nouveautés')
  const notes = await until('the notes', () => page.evaluate("document.querySelector('[data-test=\"update-notes\"]')?.innerText ?? null"), 30000)
  check(notes.includes('Le jeu des verbes au passé composé') && notes.includes('La série du jour compte les révisions du soir'), 'the notes are shown')
  await sleep(500)
  screenshot(display, 'desktop-update-banner-notes.png')

  // A file changed on its way: refused, shown, and 2.3.4 stays as it was.
  const good = readFileSync(published)
  const tampered = Buffer.from(good)
  tampered[Math.floor(tampered.length / 2)] ^= 0x20
  writeFileSync(published, tampered)
  await pressButton(page, display, RESTART)
  const refused = await until(
    'the refusal',
    async () => {
      const text = await bannerText(page)
      return text?.includes('a échoué') ? text : null
    },
    180000,
  )
  check(refused.includes(REFUSED), `the banner shows why (${refused.trim()})`)
  screenshot(display, 'desktop-update-refused.png')
  await sleep(1500)
  const still = await runningProgram(page)
  check(first.exitCode === null && still.pid === first.pid && still.version === '2.3.4', 'the program keeps running as 2.3.4')
  check(sha256(join(copy, 'talvino')) === sha256(oldProgram), 'the installed copy is unchanged')
  check(JSON.stringify(readdirSync(join(root, 'lib'))) === '["talvino"]', `nothing is left beside it (${readdirSync(join(root, 'lib'))})`)

  // The right file: the program restarts as 2.4.0 from the same place.
  writeFileSync(published, good)
  await pressButton(page, display, RESTART)
  await until('the 2.3.4 program to end', () => first.exitCode !== null || first.signalCode !== null, 180000)
  check(first.exitCode === 0, `2.3.4 ended by itself (${first.exitCode} ${first.signalCode}; ${firstSaid.trim().split('\n').pop() ?? ''})`)
  page.close()
  page = await until('the restarted program\'s inspector', () => InspectedPage.open(inspector).catch(() => null), 180000)
  await until('the restarted interface', () => page.evaluate(inFrench), 120000)
  const after = await runningProgram(page)
  check(after.version === '2.4.0' && after.pid !== first.pid, `2.4.0 runs now (${JSON.stringify(after)})`)
  check(readlinkSync(`/proc/${after.pid}/exe`) === join(copy, 'talvino'), 'from the installed copy\'s place')
  check(sha256(join(copy, 'talvino')) === sha256(newProgram), 'which holds the 2.4.0 program')
  check(JSON.stringify(readdirSync(join(root, 'lib'))) === '["talvino"]', `the old copy, the unpacked update and the file are gone (${readdirSync(join(root, 'lib'))})`)
  check(JSON.stringify(readdirSync(copy).sort()) === '[".talvino-self-contained","talvino"]', 'the copy holds the program and its marker')
  check(realpathSync(launcher) === join(copy, 'talvino'), 'the launcher starts the new version')
  const again = await askHost(page, 'plugin:updater|check')
  check(again.ok && again.text === 'null', `2.4.0 finds no newer version (${again.text})`)
  await sleep(1000)
  check((await bannerText(page)) === null, 'and shows no banner')
  screenshot(display, 'desktop-update-restarted.png')
} catch (error) {
  console.error(error)
  status = 1
  if (display) screenshot(display, 'desktop-update-failure.png')
} finally {
  page?.close()
  // The restarted copy and its swap script are not our children: found by their place, ended by id.
  for (const pid of processesUnder(work)) {
    try {
      process.kill(pid, 'SIGTERM')
    } catch {}
  }
  for (const child of children.reverse()) child.kill()
  await until('the processes of this run to end', () => processesUnder(work).every(processGone), 20000).catch(() => {
    for (const pid of processesUnder(work)) {
      try {
        process.kill(pid, 'SIGKILL')
      } catch {}
    }
  })
  await sleep(300)
  rmSync(work, { recursive: true, force: true })
}
process.exit(status)
