// The account and its synchronisation in a real browser, against the reference server, with two
// browser profiles as two computers: the first registers and brings its XP and a list to the
// account, the second signs in and sees them arrive on its open screens, both play at once and
// end with the sum, and signing out keeps the data while the session goes.
//
// Run by e2e/run.mjs; needs the built reference server (TALVINO_SERVER_BIN, default
// ../build/server/talvino-server). The desktop build is made here, pointed at that server, which
// also serves it.

import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { build } from 'vite'
import { check, openAsLearner, startReferenceServer } from './steps.mjs'

const root = fileURLToPath(new URL('..', import.meta.url))
const repository = join(root, '..')
const PLACEHOLDER = 'http://talvino-account.invalid'
const PASSWORD = 'correct-horse-9'

const xpOf = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress') ?? '{"xp":0}').xp)

/** Plays one deck of flashcards, every card known; resolves once the result shows. */
async function playDeck(page) {
  await page.evaluate(() => (location.hash = '#/jeux/cartes'))
  const counter = page.locator('[data-test="counter"]')
  const result = page.locator('[data-test="result"]')
  await counter.waitFor({ timeout: 60_000 })
  for (let card = 0; card < 40 && !(await result.isVisible()); card++) {
    const position = (await counter.innerText()).split(' / ')[0]
    await page.keyboard.press('Space')
    await page.locator('[data-test="knew"]').waitFor()
    await page.keyboard.press('ArrowRight')
    await page.waitForFunction(
      (before) => {
        const text = document.querySelector('[data-test="counter"]')?.textContent?.trim()
        return document.querySelector('[data-test="result"]') !== null || (text !== undefined && text.split(' / ')[0] !== before)
      },
      position,
    )
  }
  await result.waitFor()
}

async function openAccount(page) {
  await page.evaluate(() => (location.hash = '#/compte'))
  await page.locator('[data-test="account"]').waitFor()
}

async function syncFromScreen(page) {
  await openAccount(page)
  await page.locator('[data-test="sync-now"]').click()
  await page.locator('[data-test="sync-message"]').waitFor()
}

export async function accountScenario(browser) {
  const serverProgram = process.env.TALVINO_SERVER_BIN ?? join(repository, 'build/server/talvino-server')
  check(existsSync(serverProgram), `the reference server is built (${serverProgram})`)
  const work = mkdtempSync(join(tmpdir(), 'talvino-account-'))
  let server
  const contexts = []
  try {
    const before = process.env.TALVINO_WEB_URL
    process.env.TALVINO_WEB_URL = PLACEHOLDER
    try {
      await build({ root, logLevel: 'warn', build: { outDir: join(work, 'web'), emptyOutDir: true } })
    } finally {
      if (before === undefined) delete process.env.TALVINO_WEB_URL
      else process.env.TALVINO_WEB_URL = before
    }
    mkdirSync(join(work, 'data'))
    let base
    ;({ server, origin: base } = await startReferenceServer(serverProgram, ['--listen', '127.0.0.1:0', '--data', join(work, 'data'), '--web', join(work, 'web')]))
    const index = join(work, 'web/index.html')
    writeFileSync(index, readFileSync(index, 'utf8').replaceAll(PLACEHOLDER, base))

    const profile = async () => {
      const context = await browser.newContext({ viewport: { width: 1280, height: 820 } })
      contexts.push(context)
      const page = await context.newPage()
      const errors = []
      page.on('pageerror', (error) => errors.push(error.message))
      await page.addInitScript(() => {
        if (window.speechSynthesis) {
          window.speechSynthesis.speak = (utterance) => setTimeout(() => utterance.dispatchEvent(new Event('end')), 5)
        }
      })
      return { page, errors }
    }

    // First computer: a list and a deck of play, then an account that takes them.
    const first = await profile()
    await openAsLearner(first.page, `${base}/`, { native: 'fr', target: 'en' }, '/')
    await first.page.evaluate(() => {
      localStorage.setItem('talvino.lists', JSON.stringify([{ id: 'voyage1', name: 'Voyage', langA: 'fr', langB: 'en', words: [{ id: 'w1', a: 'la valise', b: 'the suitcase' }], sentences: [], updatedAt: Date.now() }]))
    })
    await first.page.reload()
    await playDeck(first.page)
    const firstXp = await xpOf(first.page)
    check(firstXp > 0, `the first computer earned XP (${firstXp})`)
    await openAccount(first.page)
    await first.page.locator('[data-test="to-register"]').click()
    const email = `two-computers-${Date.now()}@example.com`
    await first.page.locator('[data-test="email-input"]').fill(email)
    await first.page.locator('[data-test="password-input"]').fill(PASSWORD)
    await first.page.locator('[data-test="consent"]').check()
    await first.page.locator('[data-test="submit"]').click()
    await first.page.locator('[data-test="email"]').waitFor({ timeout: 30_000 })
    check((await first.page.locator('[data-test="email"]').innerText()) === email, 'the first computer is signed in')
    check((await first.page.locator('a[href="#/compte"]').innerText()).includes('●'), 'the sidebar entry shows the green dot')

    // Second computer: signs in from its home screen's sidebar and finds the XP and the list.
    const second = await profile()
    await openAsLearner(second.page, `${base}/`, { native: 'fr', target: 'en' }, '/')
    await openAccount(second.page)
    await second.page.locator('[data-test="email-input"]').fill(email)
    await second.page.locator('[data-test="password-input"]').fill(PASSWORD)
    await second.page.locator('[data-test="submit"]').click()
    await second.page.locator('[data-test="email"]').waitFor({ timeout: 30_000 })
    await second.page.evaluate(() => (location.hash = '#/'))
    await second.page.waitForFunction((xp) => document.querySelector('header')?.textContent?.includes(`⭐ ${xp} XP`), firstXp)
    check(true, `the second computer's home screen shows the account's ${firstXp} XP`)
    const lists = await second.page.evaluate(() => JSON.parse(localStorage.getItem('talvino.lists') ?? '[]').map((list) => list.name))
    check(lists.join() === 'Voyage', `and holds the list (${lists.join()})`)

    // The first computer plays again; the open home screen of the second follows at its next check.
    await playDeck(first.page)
    await syncFromScreen(first.page)
    const afterFirst = await xpOf(first.page)
    await second.page.evaluate(() => document.dispatchEvent(new Event('visibilitychange')))
    await second.page.waitForFunction((xp) => document.querySelector('header')?.textContent?.includes(`⭐ ${xp} XP`), afterFirst, { timeout: 30_000 })
    check(true, `the open home screen of the second computer moved to ${afterFirst} XP without a reload`)

    // Both play before either synchronises: the account ends with the sum.
    await playDeck(first.page)
    await playDeck(second.page)
    const earnedFirst = (await xpOf(first.page)) - afterFirst
    const earnedSecond = (await xpOf(second.page)) - afterFirst
    await Promise.all([syncFromScreen(first.page), syncFromScreen(second.page)])
    // Whichever lost the race merged and wrote last: one more round each brings both to the sum.
    await syncFromScreen(first.page)
    await syncFromScreen(second.page)
    const expected = afterFirst + earnedFirst + earnedSecond
    check((await xpOf(first.page)) === expected && (await xpOf(second.page)) === expected, `both computers hold the sum, ${expected} XP`)

    // Signing out keeps the data and removes the session.
    await openAccount(second.page)
    await second.page.locator('[data-test="logout"]').click()
    await second.page.locator('[data-test="account-form"]').waitFor()
    const left = await second.page.evaluate(() => ({
      token: localStorage.getItem('talvino.account.token'),
      user: localStorage.getItem('talvino.account.user'),
      xp: JSON.parse(localStorage.getItem('talvino.progress')).xp,
      lists: JSON.parse(localStorage.getItem('talvino.lists')).length,
    }))
    check(left.token === null && left.user === null, 'signing out removes the token and the user')
    check(left.xp === expected && left.lists === 1, 'and keeps the progress and the lists')
    const errors = [...first.errors, ...second.errors]
    check(errors.length === 0, `no page error (${errors.join('; ')})`)
  } finally {
    for (const context of contexts) await context.close()
    server?.kill('SIGTERM')
    rmSync(work, { recursive: true, force: true })
  }
}
