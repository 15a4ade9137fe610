// The screens of the desktop program other than the games, driven through WebDriver: the
// placement test, the learner's lists with a file import and an export through the host's save
// dialog, the settings, the account registered and synchronised with the reference server, the
// progression and the legal screen.
import { spawnSync } from 'node:child_process'
import { existsSync, readFileSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { sleep, until } from './desktop.mjs'
import { Key } from './webdriver.mjs'

const BIG = '1280x820'
const RIGHT_UP_TO = ['A1', 'A2', 'B1']

/** The placement test with scripted answers: right up to B1, wrong above; B1 is adopted. */
export async function placement(page) {
  await page.open('/niveau')
  await page.shoot(BIG, 'niveau')
  await page.activate('[data-test="start"]')
  const reached = []
  for (let part = 0; part < 8; part++) {
    const phase = await page.waitFor(
      'a part of the test or its result',
      "return document.querySelector('[data-test=\"skill-intro\"]') ? 'intro' : document.querySelector('[data-test=\"result\"]') ? 'result' : null",
    )
    if (phase === 'result') break
    // The oral part needs the speech model, which this run does not install: it is skipped.
    const start = (await page.exists('[data-test="start-skill"]')) ? '[data-test="start-skill"]' : '[data-test="skip-skill"]'
    await page.activate(start)
    for (let asked = 0; asked < 14; asked++) {
      const at = await page.waitFor('a question or the end of the part', "return document.querySelector('[data-test=\"question\"]') ? 'question' : document.querySelector('[data-test=\"skill-done\"], [data-test=\"skill-intro\"], [data-test=\"result\"]') ? 'done' : null")
      if (at === 'done') break
      const question = await page.run(`const q = document.querySelector('[data-test="question"]')
        return { item: q.dataset.item, level: document.querySelector('[data-test="level"]')?.innerText.trim(), choices: [...q.querySelectorAll('[data-choice]')].map((b) => b.dataset.choice) }`)
      const right = RIGHT_UP_TO.includes(question.level)
      if (question.choices.length > 0) {
        await page.press(String(question.choices.findIndex((id) => (id === question.item) === right) + 1))
      } else {
        await page.answer('[data-test="question"] input, [data-test="question"] textarea', 'xyz')
      }
      await page.waitForElement('[data-test="next"]')
      if (part === 0 && asked === 0) await page.shoot(BIG, 'niveau-question')
      await page.press(Key.Enter)
      await page.waitFor('the next question', "return !document.querySelector('[data-test=\"next\"]')")
    }
    if (await page.exists('[data-test="skill-done"]')) {
      reached.push(await page.text('[data-test="reached"]'))
      await page.activate('[data-test="next-skill"]')
    }
  }
  await page.waitForElement('[data-test="result"]')
  page.checked(reached.slice(0, 3).join() === 'B1,B1,B1', `placement: each part answered up to B1 reaches B1 (${reached.join(', ')})`)
  page.checked((await page.text('[data-test="recommended"]')) === 'B1', 'placement: B1 is recommended')
  await page.shoot(BIG, 'niveau-result')
  await page.activate('[data-test="adopt"]')
  await page.waitFor('the home screen', "return location.hash === '#/'")
  const stored = await page.run("return JSON.parse(localStorage.getItem('talvino.placement') ?? 'null')")
  page.checked(stored?.start === 'B1', 'placement: the adopted level is stored')
}

const SPREADSHEET = '\uFEFFFrançais;Anglais\r\nle chien;the dog\r\n"chat; matou";the cat\r\nla maison;the house\r\n'
const EXPORTED = 'le chien;the dog\n"chat; matou";the cat\nla maison;the house'

/** A list created on the lists screen, filled from a spreadsheet's file, exported through the
 * host's save dialog (driven on the display with xdotool) to a file named in it. */
export async function lists(page, { home, display }) {
  await page.openFromSidebar('/listes')
  await page.shoot(BIG, 'listes')
  await page.activate('[data-test="new"]')
  await page.waitFor('the name field', "return document.activeElement?.dataset.test === 'name'")
  await page.press('Voyage')
  await page.activate('[data-test="create"]')
  const listId = await page.waitFor('the list editor', "const at = /^#\\/listes\\/([a-z0-9]+)$/.exec(location.hash); return at ? at[1] : null")

  const spreadsheet = join(home, 'vocabulaire.csv')
  writeFileSync(spreadsheet, SPREADSHEET)
  await page.session.click('[data-test="import-toggle"]')
  await page.session.type('[data-test="import-file"]', spreadsheet)
  const message = await page.waitFor('the import message', "return document.querySelector('[data-test=\"import-message\"]')?.innerText.trim()")
  page.checked(message === '3 mots ajoutés', `lists: the chosen file adds three words, its header row left out (${message})`)
  await page.shoot(BIG, 'listes-editeur')

  const chosen = join(home, 'export-voyage.csv')
  await page.activate('[data-test="export"]')
  await typeIntoSaveDialog(display, chosen)
  await page.waitFor('the saved label', "return document.querySelector('[data-test=\"export\"]')?.innerText.includes('Fichier enregistré')")
  page.checked(existsSync(chosen) && readFileSync(chosen, 'utf8') === EXPORTED, 'lists: the file named in the save dialog holds the three pairs as CSV')
  return listId
}

/** Waits for the save dialog the program opened on `display`, types `path` as the file's name
 * and confirms. */
async function typeIntoSaveDialog(display, path) {
  const xdo = (...args) => spawnSync('xdotool', args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8', timeout: 20000 })
  const visible = (...how) => xdo('search', '--onlyvisible', ...how).stdout.trim().split('\n').filter(Boolean)
  const main = await until('the main window', () => visible('--name', '^(Talvino|Voyage)$')[0], 20000)
  const dialog = await until('the save dialog', () => visible('--classname', '.').find((id) => id !== main), 30000)
  xdo('windowfocus', '--sync', dialog)
  await sleep(500)
  xdo('key', 'ctrl+a')
  xdo('type', '--delay', '30', path)
  await sleep(200)
  xdo('key', 'Return')
}

/** The settings screen, with its choices of daily goal. */
export async function settings(page) {
  await page.openFromSidebar('/reglages')
  await page.shoot(BIG, 'reglages')
  const goals = await page.run("return [...document.querySelectorAll('[data-test=\"daily-goal\"] button, [data-test=\"daily-goal\"] option')].map((b) => b.innerText.trim())")
  page.checked(goals.length > 0, `settings: the daily goal offers its choices (${goals.join(', ')})`)
}

const PASSWORD = 'correct-horse-9'

const localXp = (page) => page.run("return JSON.parse(localStorage.getItem('talvino.progress') ?? 'null')?.xp ?? 0")

/** Waits until no synchronisation is running: the button is there and not busy. */
const syncSettled = (page) =>
  page.waitFor('the end of the synchronisation', "const b = document.querySelector('[data-test=\"sync-now\"]'); return b !== null && !b.hasAttribute('aria-busy')", 60000)

/** The account's copy on the reference server at `origin`, read through its API as another
 * client signed in with the learner's address and password: its version and its XP. */
async function heldByServer(origin, email) {
  const login = await fetch(`${origin}/api/auth/login`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ email, password: PASSWORD }),
    signal: AbortSignal.timeout(30000),
  })
  if (!login.ok) throw new Error(`check failed: the server signs the learner in (${login.status} ${await login.text()})`)
  const { token } = await login.json()
  const held = await fetch(`${origin}/api/sync`, { headers: { Authorization: `Bearer ${token}` }, signal: AbortSignal.timeout(30000) })
  if (!held.ok) throw new Error(`check failed: the server gives the account's copy (${held.status})`)
  const { version, data } = await held.json()
  const progress = data?.['talvino.progress']
  return { version, xp: progress ? JSON.parse(progress).xp : null }
}

/** Presses "synchronise now" and waits until the server holds `xp`; returns its copy. */
async function synchronise(page, origin, email, xp) {
  await syncSettled(page)
  await page.activate('[data-test="sync-now"]')
  const held = await until(`the server to hold ${xp} XP`, async () => {
    const copy = await heldByServer(origin, email)
    return copy.xp === xp ? copy : null
  }, 60000)
  const message = await page.waitFor('the synchronisation message', "const m = document.querySelector('[data-test=\"sync-message\"]'); return m && !m.classList.contains('text-rose-400') ? m.innerText.trim() : null", 30000)
  page.checked(message.length > 0, `account: the screen says the synchronisation went through (${message})`)
  return held
}

/** Signs in on the account screen's form; resolves with the address shown once signed in. */
async function signIn(page, email) {
  if ((await page.run("return document.querySelector('[data-test=\"account-form\"]').dataset.mode")) !== 'login') {
    await page.activate('[data-test="back-to-login"]')
    await page.waitFor('the sign-in form', "return document.querySelector('[data-test=\"account-form\"]')?.dataset.mode === 'login'")
  }
  await page.session.clear('[data-test="email-input"]')
  await page.session.clear('[data-test="password-input"]')
  await page.session.type('[data-test="email-input"]', email)
  await page.session.type('[data-test="password-input"]', PASSWORD)
  await page.session.click('[data-test="submit"]')
  return page.waitFor('the signed-in account', "return document.querySelector('[data-test=\"email\"]')?.innerText.trim()", 60000)
}

/** The account against the reference server at `origin`: a new learner registers on the account
 * screen, and the account takes the XP earned so far; a game played after it is synchronised
 * with the screen's button, and the server holds the new XP under a new version; signing out
 * keeps the progress on this computer, and signing in again finds the account as it was left. */
export async function account(page, origin, playAgain) {
  await page.openFromSidebar('/compte')
  await page.waitForElement('[data-test="account-form"]')
  await page.shoot(BIG, 'compte')
  await page.activate('[data-test="to-register"]')
  await page.waitFor('the registration form', "return document.querySelector('[data-test=\"account-form\"]')?.dataset.mode === 'register'")
  const email = `desktop-${Date.now()}-${process.pid}@example.org`
  await page.session.type('[data-test="email-input"]', email)
  await page.session.type('[data-test="password-input"]', PASSWORD)
  await page.session.click('[data-test="consent"]')
  page.checked(await page.run("return document.querySelector('[data-test=\"consent\"]').checked"), 'account: the registration form takes an address, a password and the consent')
  await page.shoot(BIG, 'compte-inscription')
  await page.session.click('[data-test="submit"]')
  const shown = await page.waitFor('the signed-in account', "return document.querySelector('[data-test=\"email\"]')?.innerText.trim()", 60000)
  page.checked(shown === email, `account: the new learner is signed in (${shown})`)
  page.checked((await page.text('aside a[href="#/compte"]')).includes('●'), 'account: the sidebar entry shows the signed-in dot')

  const earned = await localXp(page)
  page.checked(earned > 0, `account: this computer has earned XP before registering (${earned})`)
  const first = await synchronise(page, origin, email, earned)
  page.checked(first.xp === earned, `account: the server holds the ${earned} XP of this computer (version ${first.version})`)
  await page.shoot(BIG, 'compte-synchronise')

  await playAgain(page)
  const more = await localXp(page)
  page.checked(more > earned, `account: a game played after registering earns XP (${earned} → ${more})`)
  await page.openFromSidebar('/compte')
  const second = await synchronise(page, origin, email, more)
  page.checked(second.xp === more && second.version > first.version, `account: the second synchronisation brings ${more} XP to the server under a new version (${first.version} → ${second.version})`)

  await page.activate('[data-test="logout"]')
  await page.waitForElement('[data-test="account-form"]', 30000)
  const left = await page.run("return { token: localStorage.getItem('talvino.account.token'), xp: JSON.parse(localStorage.getItem('talvino.progress')).xp }")
  page.checked(left.token === null && left.xp === more, `account: signing out removes the session and keeps the ${more} XP (${JSON.stringify(left)})`)
  page.checked(!(await page.text('aside a[href="#/compte"]')).includes('●'), 'account: the sidebar entry no longer shows the dot')

  page.checked((await signIn(page, email)) === email, 'account: the learner signs in again with the same address and password')
  await syncSettled(page)
  const back = await heldByServer(origin, email)
  const after = await localXp(page)
  page.checked(after === more && back.xp === more && back.version === second.version, `account: signing in again changes nothing, on this computer nor on the server (${after} XP, server ${back.xp} XP, version ${back.version})`)
  await page.shoot(BIG, 'compte-connecte')
}

/** The progression: the tiles count this run's XP. */
export async function progression(page) {
  await page.openFromSidebar('/progression')
  const tiles = await page.waitFor('the tiles', "return document.querySelector('[data-test=\"tiles\"]')?.innerText")
  page.checked(/\d/.test(tiles), 'progression: the tiles show figures')
  await page.shoot(BIG, 'progression')
}

/** The legal screen: its five documents, each opened from its tab. */
export async function legal(page) {
  await page.open('/legal')
  await page.shoot(BIG, 'legal')
  const tabs = await page.run("return [...document.querySelectorAll('[role=\"tab\"]')].length")
  page.checked(tabs === 5, `legal: five documents (${tabs})`)
  await page.open('/legal?doc=licences')
  await page.waitFor('the licences document', "return document.querySelector('table') !== null")
  await page.shoot(BIG, 'legal-licences')
}
