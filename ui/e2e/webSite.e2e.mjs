// The web site end to end: the reference server serves the web build (ui/dist-web) at "/" with
// its accounts, synchronisation, voice catalogue and release check, and Chromium visits it as two
// browser profiles.
//
// - Signed out, every screen but the account and legal ones leads to the account screen.
// - Profile A registers in the page, plays the grammar game to its result card with the keyboard
//   and synchronises; the session is a cookie the page's scripts cannot read, and no bearer token
//   is kept in the page's storage.
// - Profile B signs in with the same account and finds A's progress, then walks every screen:
//   no console error, no failed request, no serious or critical accessibility fault (axe-core);
//   the home screen and two games are photographed at the desktop window's size and a phone's.
// - The site installs as an application: its manifest names PNG icons of 192 and 512 pixels.
// - The server publishes a new release: the open page offers to reload; after the reload it says
//   it was updated and the settings show the new release's notes.
// - Signing out removes the learner's data from the browser and returns to the account screen.
//
// Run by e2e/run.mjs; needs the built reference server (TALVINO_SERVER_BIN) and the web build
// (TALVINO_WEB_BUILD, default ui/dist-web).

import { cpSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { check, startReferenceServer } from './steps.mjs'

const root = fileURLToPath(new URL('..', import.meta.url))
const repository = join(root, '..')
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8')

// Every screen of the registry, with what shows it is there.
export const SCREENS = [
  '/', '/jeux/cartes', '/jeux/liens', '/jeux/traduction', '/jeux/ecoute', '/jeux/dictee', '/jeux/orthographe',
  '/jeux/memoire', '/jeux/grammaire', '/jeux/production', '/verbes', '/niveau', '/listes', '/progression',
  '/compte', '/reglages', '/legal',
]

const DESKTOP = { width: 1280, height: 820 }
const PHONE = { width: 390, height: 844 }

/** Gathers every console error, script error, failed request and failing answer of a page. */
function watchPage(page, problems) {
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`)
  })
  page.on('pageerror', (error) => problems.push(`script: ${error.message}`))
  page.on('requestfailed', (request) => {
    // A navigation that replaces the page abandons what the old one was still loading.
    if (request.failure()?.errorText !== 'net::ERR_ABORTED') problems.push(`request: ${request.url()} ${request.failure()?.errorText}`)
  })
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`answer ${response.status()}: ${response.url()}`)
  })
}

/** A browser profile of its own: its storage and cookies are nobody else's. */
async function newProfile(browser, problems) {
  const context = await browser.newContext({ viewport: DESKTOP })
  // The learners have answered the usage question, so its dialog does not cover the screens.
  await context.addInitScript(() => {
    if (localStorage.getItem('talvino.usage') === null) localStorage.setItem('talvino.usage', 'no')
    if (window.speechSynthesis) window.speechSynthesis.speak = (utterance) => setTimeout(() => utterance.dispatchEvent(new Event('end')), 10)
  })
  const pages = []
  return {
    context,
    pages,
    async newPage() {
      const page = await context.newPage()
      watchPage(page, problems)
      pages.push(page)
      return page
    },
  }
}

async function axeFaults(page) {
  await page.evaluate(axeSource)
  return page.evaluate(async () => {
    const outcome = await window.axe.run(document, { resultTypes: ['violations'] })
    return outcome.violations
      .filter((violation) => violation.impact === 'serious' || violation.impact === 'critical')
      .map((violation) => `${violation.id} (${violation.impact}): ${violation.nodes.slice(0, 3).map((node) => node.target.join(' ')).join(', ')}`)
  })
}

/** Elements of the screen that stick out of the window's width or hide behind one another. */
async function layoutFaults(page) {
  return page.evaluate(() => {
    const faults = []
    const width = document.documentElement.clientWidth
    if (document.documentElement.scrollWidth > width + 1) faults.push(`the page scrolls sideways (${document.documentElement.scrollWidth} > ${width})`)
    const visible = (element) => {
      const box = element.getBoundingClientRect()
      const style = getComputedStyle(element)
      return box.width > 0 && box.height > 0 && style.visibility !== 'hidden' && style.opacity !== '0'
    }
    const controls = [...document.querySelectorAll('main button, main a, main input, main h1, main h2')].filter(visible)
    for (const control of controls) {
      const box = control.getBoundingClientRect()
      if (box.right > width + 1 || box.left < -1) faults.push(`${control.outerHTML.slice(0, 80)} is cut off`)
    }
    for (let i = 0; i < controls.length; i++) {
      for (let j = i + 1; j < controls.length; j++) {
        const a = controls[i].getBoundingClientRect()
        const b = controls[j].getBoundingClientRect()
        if (controls[i].contains(controls[j]) || controls[j].contains(controls[i])) continue
        const overlapX = Math.min(a.right, b.right) - Math.max(a.left, b.left)
        const overlapY = Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top)
        if (overlapX > 4 && overlapY > 4) faults.push(`${controls[i].outerHTML.slice(0, 60)} overlaps ${controls[j].outerHTML.slice(0, 60)}`)
      }
    }
    return faults
  })
}

async function waitForScreen(page) {
  await page.locator('main').first().waitFor({ timeout: 30000 })
  await page.waitForFunction(() => !document.querySelector('div.fixed.inset-0[role="status"]'), null, { timeout: 30000 })
  await page.waitForLoadState('networkidle')
  await page.waitForTimeout(400)
}

export async function webSiteScenario(browser, shots) {
  const serverProgram = process.env.TALVINO_SERVER_BIN ?? join(repository, 'build/server/talvino-server')
  const webBuild = process.env.TALVINO_WEB_BUILD ?? join(root, 'dist-web')
  check(existsSync(serverProgram), `the reference server is built (${serverProgram})`)
  check(existsSync(join(webBuild, 'index.html')), `the web build is there (${webBuild})`)
  const work = mkdtempSync(join(tmpdir(), 'talvino-web-site-'))
  const problems = []
  // Accessibility and layout faults are gathered over the whole walk and reported together.
  const faults = []
  const audited = (what, found) => {
    if (found.length === 0) console.log(`ok - ${what}: no accessibility or layout fault`)
    for (const fault of found) faults.push(`${what}: ${fault}`)
  }
  const noProblems = (when) => check(problems.length === 0, `${when}: no console error, failed request or failing answer (${problems.splice(0).join('; ')})`)
  let server
  try {
    // The site is published from a copy, so that a new release can be put in its place.
    const site = join(work, 'web')
    cpSync(webBuild, site, { recursive: true })
    mkdirSync(join(work, 'data'))
    writeFileSync(join(work, 'data/resources.json'), '{}')
    let base
    ;({ server, base } = await startReferenceServer(serverProgram, ['--listen', '127.0.0.1:0', '--data', join(work, 'data'), '--web', site]))
    const email = `learner-${Date.now()}@example.org`
    const password = 'a long enough password'

    // Signed out: the account screen, whatever the address, except the legal texts.
    const a = await newProfile(browser, problems)
    const pageA = await a.newPage()
    await pageA.goto(`${base}#/progression`)
    await pageA.locator('[data-test="account-form"]').waitFor({ timeout: 30000 })
    check(pageA.url().endsWith('#/compte'), `a signed-out visitor is sent to the account screen (${pageA.url()})`)
    await pageA.goto(`${base}#/legal`)
    await waitForScreen(pageA)
    check(pageA.url().endsWith('#/legal'), 'the legal texts are open to everyone')
    audited('/legal', await axeFaults(pageA))
    noProblems('signed out')

    // Profile A registers in the page, as a learner of Italian who speaks English.
    await pageA.evaluate(() => {
      localStorage.setItem('talvino.native', 'en')
      localStorage.setItem('talvino.target', 'it')
    })
    await pageA.goto(`${base}#/compte`)
    await pageA.reload()
    await pageA.locator('[data-test="to-register"]').click()
    audited('/compte (registration)', await axeFaults(pageA))
    await pageA.locator('[data-test="email-input"]').fill(email)
    await pageA.locator('[data-test="password-input"]').fill(password)
    await pageA.locator('[data-test="consent"]').check()
    await pageA.locator('[data-test="submit"]').click()
    await pageA.locator('[data-test="email"]').waitFor({ timeout: 30000 })
    check((await pageA.locator('[data-test="email"]').innerText()).trim() === email, 'profile A is signed in after registering')
    const [cookie] = (await a.context.cookies()).filter((c) => c.name === 'talvino_session')
    check(cookie?.httpOnly === true && cookie.sameSite === 'Lax', `the session is an HttpOnly, SameSite=Lax cookie (${JSON.stringify(cookie)})`)
    check(await pageA.evaluate(() => !document.cookie.includes('talvino_session')), "the page's scripts cannot read it")
    check(await pageA.evaluate(() => localStorage.getItem('talvino.account.token') === null), 'no bearer token is kept in the page')
    noProblems('registering')

    // A game to its result card, with the keyboard; then the progress goes to the account.
    await pageA.goto(`${base}#/jeux/grammaire`)
    await pageA.locator('[data-choice]').first().click({ trial: true })
    for (let item = 0; item < 10; item++) {
      await pageA.keyboard.press(String((item % 3) + 1))
      await pageA.locator('[data-test="explanation"]').waitFor()
      await pageA.keyboard.press('Enter')
    }
    await pageA.locator('[data-test="result"]').waitFor()
    check((await pageA.locator('[data-test="result"]').innerText()).includes('/ 10'), 'the grammar game was played to its result card with the keyboard')
    const played = await pageA.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress')))
    await pageA.goto(`${base}#/compte`)
    await pageA.reload()
    await pageA.locator('[data-test="sync-now"]').click()
    await pageA.locator('[data-test="sync-message"]').waitFor({ timeout: 30000 })
    noProblems('playing and synchronising in profile A')

    // Profile B signs in and finds A's progress.
    const b = await newProfile(browser, problems)
    const pageB = await b.newPage()
    await pageB.goto(`${base}#/compte`)
    await pageB.locator('[data-test="email-input"]').fill(email)
    await pageB.locator('[data-test="password-input"]').fill(password)
    await pageB.locator('[data-test="submit"]').click()
    await pageB.locator('[data-test="email"]').waitFor({ timeout: 30000 })
    const arrived = await pageB.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress') ?? '{}'))
    check(arrived.xp === played.xp && played.xp > 0, `the points earned in profile A arrived in profile B (${arrived.xp} of ${played.xp})`)
    check(arrived.sessions?.some((session) => session.game === 'grammaire'), 'with the grammar session')
    noProblems('signing in on profile B')

    // Every screen, signed in: audited, and at two sizes for the home screen and two games.
    for (const path of SCREENS) {
      await pageB.setViewportSize(DESKTOP)
      await pageB.goto(`${base}#${path}`)
      await waitForScreen(pageB)
      check(new URL(pageB.url()).hash === `#${path}`, `${path} opens signed in`)
      audited(path, await axeFaults(pageB))
      if (['/', '/jeux/cartes', '/jeux/memoire'].includes(path)) {
        const name = path === '/' ? 'home' : path.slice(6)
        for (const [size, viewport] of [['1280x820', DESKTOP], ['390x844', PHONE]]) {
          await pageB.setViewportSize(viewport)
          await pageB.waitForTimeout(400)
          audited(`${path} at ${size}`, await layoutFaults(pageB))
          if (shots) await pageB.screenshot({ path: `${shots}/web-${name}-${size}.png` })
        }
      }
      noProblems(path)
    }

    // Installable: the manifest and its icons.
    const icons = await pageB.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]')
      const manifest = await (await fetch(link.href)).json()
      const found = []
      for (const icon of manifest.icons) {
        const reply = await fetch(new URL(icon.src, link.href))
        found.push({ sizes: icon.sizes, type: icon.type, ok: reply.ok && reply.headers.get('content-type') === icon.type })
      }
      return { display: manifest.display, found }
    })
    check(icons.display === 'standalone', 'the site opens as an application window')
    for (const size of ['192x192', '512x512']) {
      check(icons.found.some((icon) => icon.sizes === size && icon.type === 'image/png' && icon.ok), `its manifest names a ${size} PNG icon that is served`)
    }

    // A new release is published: the open page offers it, and after a reload says it is there.
    await pageB.goto(`${base}#/`)
    await waitForScreen(pageB)
    check(await pageB.locator('[data-test="web-update-available"]').count() === 0, 'no banner while the page is the published release')
    const page = readFileSync(join(site, 'index.html'), 'utf8')
    check(page.includes('<meta name="talvino-release" content="2.3.4">'), 'the web build is marked with its release')
    writeFileSync(join(site, 'index.html'), page.replace('content="2.3.4"', 'content="2.4.0"'))
    writeFileSync(join(site, 'release-notes.txt'), '## Ajouté\n- Une version publiée pendant la visite\n')
    await pageB.evaluate(() => document.dispatchEvent(new Event('visibilitychange')))
    const available = pageB.locator('[data-test="web-update-available"]')
    await available.waitFor({ timeout: 10000 })
    check((await available.innerText()).includes('2.4.0'), 'the banner names the new release')
    await available.locator('button').click()
    const updated = pageB.locator('[data-test="web-updated"]')
    await updated.waitFor({ timeout: 30000 })
    check((await updated.innerText()).includes('2.4.0'), 'after the reload the page says it was updated')
    await updated.locator('a').first().click()
    await pageB.locator('#nouveautes').waitFor({ timeout: 10000 })
    check((await pageB.locator('#nouveautes').innerText()).includes('Une version publiée pendant la visite'), "the settings show the new release's notes")
    noProblems('a new release')

    // Signing out leaves nothing of the learner in this browser.
    await pageB.goto(`${base}#/compte`)
    await pageB.locator('[data-test="logout"]').click()
    await pageB.locator('[data-test="account-form"]').waitFor({ timeout: 30000 })
    const left = await pageB.evaluate(() => ({ progress: localStorage.getItem('talvino.progress'), user: localStorage.getItem('talvino.account.user') }))
    // The page may start an empty record again after the reload; nothing of the learner is in it.
    const empty = left.progress === null || ((record) => record.xp === 0 && Object.keys(record.words).length === 0 && record.sessions.length === 0)(JSON.parse(left.progress))
    check(empty && left.user === null, `signing out removed the progress and the user (${JSON.stringify(left)})`)
    noProblems('signing out')
    check(faults.length === 0, `no serious or critical accessibility fault, nothing cut off or overlapping:\n  ${faults.join('\n  ')}`)
    await a.context.close()
    await b.context.close()
  } finally {
    server?.kill()
    rmSync(work, { recursive: true, force: true })
  }
}
