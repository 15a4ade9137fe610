// The screens of the desktop program other than the games, driven through WebDriver: the
// placement test, the learner's lists with a file import and an export through the host's save
// dialog, the settings, the account's forms, the progression and the legal screen.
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

/** The account screen: its sign-in form, then its registration form filled in. (The page of
 * this build reaches the publisher's server compiled into it, not the reference server of the
 * run: the registration itself and the synchronisation are left to the browser scenario.) */
export async function account(page) {
  await page.openFromSidebar('/compte')
  await page.waitForElement('[data-test="account-form"]')
  await page.shoot(BIG, 'compte')
  await page.activate('[data-test="to-register"]')
  await page.waitFor('the registration form', "return document.querySelector('[data-test=\"account-form\"]')?.dataset.mode === 'register'")
  await page.session.type('[data-test="email-input"]', 'desktop@example.com')
  await page.session.type('[data-test="password-input"]', 'correct-horse-9')
  await page.session.click('[data-test="consent"]')
  page.checked(await page.run("return document.querySelector('[data-test=\"consent\"]').checked"), 'account: the registration form takes an address, a password and the consent')
  await page.shoot(BIG, 'compte-inscription')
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
