// Usage statistics and reviews in a real browser against the reference server, whose usage
// database is read after each step:
//
// - The usage question is not asked on the legal screen, is asked elsewhere, and "find out more"
//   leads to the privacy policy without answering it. Refusing at the first question opens no
//   presence connection and sends no erase request.
// - Accepting in the dialog opens the presence connection (asking for the country): the server
//   records a session for this device. An older consent (version 1) connects without asking for
//   the country, is asked again, and refusing then erases that device's sessions, not others'.
// - Signing in renews the connection with the account and its e-mail; withdrawing consent in the
//   settings then erases every session of the device.
// - The review prompt of a learner who has played on five days: a 5-star review sent for
//   publication with a first name, a 3-star one that is never published nor named, "later" and
//   "never" kept in the browser and sending nothing.
//
// Run by e2e/run.mjs; needs the built reference server (TALVINO_SERVER_BIN) and the desktop build
// (TALVINO_DESKTOP_BUILD, default ui/dist), which the server serves with its configuration pointed
// at the server itself.
import { execFileSync } from 'node:child_process'
import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { check, startReferenceServer } from './steps.mjs'

const root = fileURLToPath(new URL('..', import.meta.url))
const repository = join(root, '..')
const LEARNER = { 'talvino.native': 'en', 'talvino.target': 'it', 'talvino.uilang': 'fr' }


/** The desktop build, configured to use `base` for the account and the publisher's services. */
function publishBuild(site, base) {
  cpSync(process.env.TALVINO_DESKTOP_BUILD ?? join(root, 'dist'), site, { recursive: true })
  const index = join(site, 'index.html')
  const page = readFileSync(index, 'utf8')
  const element = /(<script type="application\/json" id="talvino-config">)(.*?)(<\/script>)/s
  const config = JSON.parse(element.exec(page)[2])
  config.webUrl = base
  config.servicesBaseUrl = base
  writeFileSync(index, page.replace(element, (_, open, __, close) => `${open}${JSON.stringify(config)}${close}`))
}

/** Rows of a query on the server's usage database, as objects. */
function usageRows(dataDir, sql, ...parameters) {
  const script = [
    'import json, sqlite3, sys',
    'db = sqlite3.connect(sys.argv[1])',
    'db.row_factory = sqlite3.Row',
    'print(json.dumps([dict(row) for row in db.execute(sys.argv[2], sys.argv[3:])]))',
  ].join('\n')
  return JSON.parse(execFileSync('python3', ['-c', script, join(dataDir, 'usage.sqlite3'), sql, ...parameters], { encoding: 'utf8' }))
}

async function eventually(condition, timeoutMs = 30_000) {
  const end = Date.now() + timeoutMs
  while (Date.now() < end) {
    if (await condition()) return true
    await new Promise((resolve) => setTimeout(resolve, 200))
  }
  return condition()
}

/** A browser profile of its own, with the requests and WebSocket addresses its pages open. */
async function newLearner(browser, base, storage) {
  const context = await browser.newContext()
  const page = await context.newPage()
  const seen = { forgets: 0, reviews: 0, sockets: [] }
  page.on('request', (request) => {
    if (request.url().endsWith('/api/licence/usage-forget')) seen.forgets++
    if (request.url().endsWith('/api/licence/reviews')) seen.reviews++
  })
  page.on('websocket', (socket) => seen.sockets.push(socket.url()))
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`))
  await page.goto(`${base}/`)
  await page.evaluate((entries) => {
    localStorage.clear()
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value)
  }, { ...LEARNER, ...storage })
  return { context, page, seen }
}

async function open(page, base, route) {
  await page.goto(`${base}/#${route}`)
  await page.reload()
  await page.locator('h1').first().waitFor({ timeout: 120_000 })
}

const stored = (page, key) => page.evaluate((name) => localStorage.getItem(name), key)
/** True once every key holds the given text (the store writes after the change it follows). */
const storedSoon = (page, values) =>
  eventually(async () => {
    for (const [key, value] of Object.entries(values)) if ((await stored(page, key)) !== value) return false
    return true
  }, 10_000)

/** The record of a learner who earned XP on each of the last five days. */
function fiveDaysOfPlay() {
  const xpByDay = {}
  for (let back = 0; back < 5; back++) {
    const day = new Date(Date.now() - back * 86_400_000)
    day.setHours(12)
    const key = `${day.getFullYear()}-${String(day.getMonth() + 1).padStart(2, '0')}-${String(day.getDate()).padStart(2, '0')}`
    xpByDay[key] = 20
  }
  const days = Object.keys(xpByDay).sort()
  return JSON.stringify({ xp: 100, streak: 5, bestStreak: 5, lastDay: days[days.length - 1], xpByDay, words: {}, sessions: [] })
}

async function consentScenario(browser, base, dataDir) {
  const sessionsOf = (device) => usageRows(dataDir, 'SELECT * FROM presence_sessions WHERE device = ? ORDER BY id', device)
  const consent = (page) => page.locator('[data-test="usage-consent"]')

  // Refused at the first question, after a look at the privacy policy.
  const refusing = await newLearner(browser, base, {})
  await open(refusing.page, base, '/legal')
  await refusing.page.waitForTimeout(3000)
  check(!(await consent(refusing.page).isVisible()), 'the usage question is not asked on the legal screen')
  await refusing.page.evaluate(() => (location.hash = '#/'))
  await consent(refusing.page).waitFor({ timeout: 30_000 })
  await refusing.page.locator('[data-test="usage-more"]').click()
  await refusing.page.waitForFunction(() => location.hash.startsWith('#/legal'))
  check(refusing.page.url().includes('doc=privacy') && !(await consent(refusing.page).isVisible()), '"find out more" opens the privacy policy and closes the question')
  check((await stored(refusing.page, 'talvino.usage')) === null, 'without answering it')
  await refusing.page.evaluate(() => (location.hash = '#/'))
  await consent(refusing.page).waitFor({ timeout: 30_000 })
  await refusing.page.locator('[data-test="usage-refuse"]').click()
  check(await storedSoon(refusing.page, { 'talvino.usage': 'no' }), 'refusing stores "no"')
  await refusing.page.waitForTimeout(3000)
  const refusingDevice = await stored(refusing.page, 'talvino.device')
  check(typeof refusingDevice === 'string' && refusingDevice !== '', 'the browser has its device identifier')
  check(refusing.seen.sockets.length === 0 && refusing.seen.forgets === 0, 'and opens no presence connection, sends no erase request')
  check(sessionsOf(refusingDevice).length === 0, 'the server has no session of that device')
  await refusing.context.close()

  // Accepted in the dialog: a session of this device, with the country asked for.
  const accepting = await newLearner(browser, base, {})
  await open(accepting.page, base, '/')
  await consent(accepting.page).waitFor({ timeout: 30_000 })
  await accepting.page.locator('[data-test="usage-accept"]').click()
  check(await storedSoon(accepting.page, { 'talvino.usage': 'yes', 'talvino.usage.v': '2' }), 'accepting stores "yes" for the current consent')
  const acceptingDevice = await stored(accepting.page, 'talvino.device')
  check(await eventually(() => sessionsOf(acceptingDevice).length === 1), `the server records a presence session of the device (${acceptingDevice})`)
  const session = sessionsOf(acceptingDevice)[0]
  check(session.app === 'talvino' && session.name === 'Navigateur' && session.platform !== '' && session.ended === null, `an open session of the application on this device (${JSON.stringify(session)})`)
  check(session.account === null && session.email === null, 'with no account nor e-mail, as nobody is signed in')
  check(session.country === null, 'and no country, as the server has no country database')
  // The browser's report of the connection may come after the server has recorded it.
  check(await eventually(() => accepting.seen.sockets.length > 0), 'the page opened the presence connection')
  const address = new URL(accepting.seen.sockets.at(-1))
  check(address.pathname === '/ws/presence' && address.searchParams.get('geo') === '1' && address.searchParams.get('consent') === '1', `the connection asks for the country (${address})`)

  // An older consent connects without the country, is asked again, and is withdrawn there.
  const renewing = await newLearner(browser, base, { 'talvino.usage': 'yes', 'talvino.usage.v': '1' })
  await open(renewing.page, base, '/')
  const renewingDevice = await stored(renewing.page, 'talvino.device')
  check(await eventually(() => sessionsOf(renewingDevice).length === 1), 'an older consent still records presence')
  check(renewing.seen.sockets.every((url) => !new URL(url).searchParams.has('geo')), 'without asking for the country')
  await consent(renewing.page).waitFor({ timeout: 30_000 })
  check(await consent(renewing.page).isVisible(), 'the question is asked again for the new consent')
  await renewing.page.locator('[data-test="usage-refuse"]').click()
  check(await eventually(() => sessionsOf(renewingDevice).length === 0), 'refusing it erases the sessions of that device on the server')
  check(renewing.seen.forgets === 1 && (await storedSoon(renewing.page, { 'talvino.usage.erase': 'false' })), 'through one erase request, owed no longer')
  check(sessionsOf(acceptingDevice).length === 1, "another device's session is kept")
  await renewing.context.close()

  // Signing in renews the connection, which then names the account and its e-mail.
  const email = `usage-${Date.now()}@example.org`
  await accepting.page.evaluate(() => (location.hash = '#/compte'))
  await accepting.page.locator('[data-test="to-register"]').click()
  await accepting.page.locator('[data-test="email-input"]').fill(email)
  await accepting.page.locator('[data-test="password-input"]').fill('a long enough password')
  await accepting.page.locator('[data-test="consent"]').check()
  await accepting.page.locator('[data-test="submit"]').click()
  await accepting.page.locator('[data-test="email"]').waitFor({ timeout: 30_000 })
  const user = JSON.parse(await stored(accepting.page, 'talvino.account.user'))
  check(
    await eventually(() => {
      const sessions = sessionsOf(acceptingDevice)
      return sessions.length === 2 && sessions[0].ended !== null && sessions[1].account === String(user.id) && sessions[1].email === email && sessions[1].ended === null
    }),
    `signed in, the session before ends and a new one names the account and its e-mail (${JSON.stringify(sessionsOf(acceptingDevice))})`,
  )

  // Withdrawn in the settings.
  await accepting.page.evaluate(() => (location.hash = '#/reglages'))
  const toggle = accepting.page.locator('[data-test="usage-toggle"]')
  await toggle.waitFor({ timeout: 30_000 })
  check(await toggle.isChecked(), 'the settings show the consent given')
  await toggle.uncheck()
  await accepting.page.locator('[data-test="usage-message"]').waitFor({ timeout: 30_000 })
  check(await eventually(() => sessionsOf(acceptingDevice).length === 0), 'withdrawing it in the settings erases every session of the device')
  check(await storedSoon(accepting.page, { 'talvino.usage': 'no', 'talvino.usage.erase': 'false' }), 'the refusal is stored, nothing left owed')
  await accepting.context.close()
}

async function reviewScenario(browser, base, dataDir) {
  const reviews = () => usageRows(dataDir, 'SELECT rating, comment, publish, name, email, locale, platform, version, device FROM reviews ORDER BY id')
  const learner = { 'talvino.usage': 'no', 'talvino.progress': fiveDaysOfPlay() }
  const form = (page) => page.locator('[data-test="review-form"]')
  const reviewState = async (page) => JSON.parse((await stored(page, 'talvino.review')) ?? 'null')

  // A good review, published with a first name.
  const glad = await newLearner(browser, base, learner)
  await open(glad.page, base, '/')
  await form(glad.page).waitFor({ timeout: 30_000 })
  await glad.page.locator('[data-star="5"]').click()
  await glad.page.locator('[data-test="review-comment"]').fill('  Très bien fait  ')
  check(await glad.page.locator('[data-test="review-publish"]').isChecked(), 'a good review is offered for publication')
  await glad.page.locator('[data-test="review-name"]').fill('Ana')
  await glad.page.locator('[data-test="review-send"]').click()
  await glad.page.locator('[data-test="review-thanks"]').waitFor({ timeout: 30_000 })
  const gladDevice = await stored(glad.page, 'talvino.device')
  check(await eventually(() => reviews().length === 1), 'the review reached the server')
  const published = reviews()[0]
  check(
    published.rating === 5 && published.publish === 1 && published.name === 'Ana' && published.comment === 'Très bien fait' &&
      published.locale === 'fr' && published.platform === 'web' && published.version === '2.3.4' && published.device === gladDevice && published.email === '',
    `5 stars, to be published with the first name, as sent (${JSON.stringify(published)})`,
  )
  check(await eventually(async () => (await reviewState(glad.page))?.state === 'sent', 10_000), 'the browser remembers the review was sent')
  await glad.page.locator('[data-test="review-close"]').click()
  await open(glad.page, base, '/')
  await glad.page.waitForTimeout(6000)
  check(!(await form(glad.page).isVisible()), 'and is not asked again')
  await glad.context.close()

  // A poor review: never published, never named, even with a name typed for 5 stars first.
  const sad = await newLearner(browser, base, learner)
  await open(sad.page, base, '/')
  await form(sad.page).waitFor({ timeout: 30_000 })
  await sad.page.locator('[data-star="5"]').click()
  await sad.page.locator('[data-test="review-name"]').fill('Bob')
  await sad.page.locator('[data-star="3"]').click()
  check(!(await sad.page.locator('[data-test="review-publish"]').isVisible()), 'a 3-star review is not offered for publication')
  await sad.page.locator('[data-test="review-comment"]').fill('Trop lent')
  await sad.page.locator('[data-test="review-send"]').click()
  await sad.page.locator('[data-test="review-thanks"]').waitFor({ timeout: 30_000 })
  check(await eventually(() => reviews().length === 2), 'the second review reached the server')
  const kept = reviews()[1]
  check(kept.rating === 3 && kept.publish === 0 && kept.name === '' && kept.comment === 'Trop lent', `3 stars, not to be published, with no name (${JSON.stringify(kept)})`)
  await sad.context.close()

  // "Later" and "never" are kept in the browser and send nothing.
  for (const choice of ['later', 'never']) {
    const undecided = await newLearner(browser, base, learner)
    await open(undecided.page, base, '/')
    await form(undecided.page).waitFor({ timeout: 30_000 })
    const before = Date.now()
    await undecided.page.locator(`[data-test="review-${choice}"]`).click()
    await eventually(async () => (await reviewState(undecided.page)) !== null, 10_000)
    const state = await reviewState(undecided.page)
    check(state?.state === choice && state.at >= before && state.at <= Date.now(), `"${choice}" is stored with its time (${JSON.stringify(state)})`)
    await open(undecided.page, base, '/')
    await undecided.page.waitForTimeout(6000)
    check(!(await form(undecided.page).isVisible()) && undecided.seen.reviews === 0, `after "${choice}" the prompt stays closed and nothing was sent`)
    await undecided.context.close()
  }
  check(reviews().length === 2, 'the server holds the two reviews sent, nothing more')
}

export async function usageScenario(browser) {
  const serverProgram = process.env.TALVINO_SERVER_BIN ?? join(repository, 'build/server/talvino-server')
  check(existsSync(serverProgram), `the reference server is built (${serverProgram})`)
  const work = mkdtempSync(join(tmpdir(), 'talvino-usage-'))
  const dataDir = join(work, 'data')
  let server
  try {
    mkdirSync(dataDir)
    writeFileSync(join(dataDir, 'resources.json'), '{}')
    // The page is published once the port is known: the server serves whatever the folder holds.
    mkdirSync(join(work, 'web'))
    writeFileSync(join(work, 'web/index.html'), '<!doctype html><title>Talvino</title>')
    let base
    ;({ server, origin: base } = await startReferenceServer(serverProgram, ['--listen', '127.0.0.1:0', '--data', dataDir, '--web', join(work, 'web')]))
    publishBuild(join(work, 'web'), base)
    await consentScenario(browser, base, dataDir)
    await reviewScenario(browser, base, dataDir)
  } finally {
    server?.kill()
    rmSync(work, { recursive: true, force: true })
  }
}
