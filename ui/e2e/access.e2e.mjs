// End-to-end run of the shell with the keyboard alone, in a real browser: the focus lands on each
// new screen's heading; on a narrow window the closed menu is out of the tab order, opens with
// the focus inside and closes on Escape; the language picker is a listbox driven by the keys; an
// address followed while the first screen is still loading is where the learner lands.
//
// Run by e2e/run.mjs against a served build; screenshots go to `shots` when given.

import { check, openAsLearner } from './steps.mjs'

const focused = (page) =>
  page.evaluate(() => {
    const element = document.activeElement
    return {
      tag: element?.tagName.toLowerCase() ?? '',
      text: element?.textContent?.trim() ?? '',
      inSidebar: Boolean(element?.closest('aside')),
      href: element?.getAttribute('href') ?? '',
      role: element?.getAttribute('role') ?? '',
      menuButton: element?.hasAttribute('data-menu-button') ?? false,
    }
  })

/**
 * Opens the home screen with every script but the page's own held back, so that the router's first
 * navigation is still under way when the address moves to a game; once the scripts come, the game
 * must be shown, and the address must still be the game's.
 */
async function addressMovedDuringStart(browser, base, errors) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 820 } })
  page.on('pageerror', (error) => errors.push(error.message))
  const ownScripts = new Set([...(await (await fetch(base)).text()).matchAll(/\/assets\/[^"]+\.js/g)].map(([path]) => path))
  const isHeld = (url) => url.pathname.startsWith('/assets/') && url.pathname.endsWith('.js') && !ownScripts.has(url.pathname)
  let release
  const held = new Promise((resolve) => (release = resolve))
  await page.route('**/assets/*.js', async (route) => {
    if (isHeld(new URL(route.request().url()))) await held
    await route.continue()
  })
  await page.addInitScript(() => {
    localStorage.setItem('talvino.native', 'fr')
    localStorage.setItem('talvino.target', 'en')
    localStorage.setItem('talvino.usage', 'no')
  })
  const screenRequested = page.waitForRequest((request) => isHeld(new URL(request.url())))
  await page.goto(base, { waitUntil: 'commit' })
  await screenRequested
  await page.goto(`${base}#/jeux/dictee`)
  release()
  // The game's theme picker shows, or the address is overwritten by the first screen's.
  await page.waitForFunction(() => document.querySelector('[data-test="picker-toggle"]') || location.hash !== '#/jeux/dictee', null, { timeout: 120_000 })
  const shown = (await page.locator('[data-test="picker-toggle"]').count()) === 1
  check(shown && new URL(page.url()).hash === '#/jeux/dictee', 'a game opened while the first screen loads is shown, at its own address')
  await page.close()
}

async function tabUntil(page, done, limit = 40) {
  for (let i = 0; i < limit; i++) {
    await page.keyboard.press('Tab')
    if (done(await focused(page))) return true
  }
  return false
}

export async function accessScenario(browser, base, shots) {
  const errors = []
  const wide = await browser.newPage({ viewport: { width: 1280, height: 820 } })
  wide.on('pageerror', (error) => errors.push(error.message))

  await openAsLearner(wide, base, { native: 'fr', target: 'en' }, '/')
  await wide.locator('aside nav a[href$="/jeux/cartes"]').click({ trial: true }) // the splash has gone

  // Follow the flashcards entry of the sidebar with the keyboard.
  check(await tabUntil(wide, (element) => element.href.endsWith('/jeux/cartes')), 'the sidebar entry of the flashcards is reached with Tab')
  await wide.keyboard.press('Enter')
  await wide.waitForURL(/#\/jeux\/cartes/)
  await wide.waitForFunction(() => document.activeElement?.tagName === 'H1')
  const heading = await focused(wide)
  check(heading.text.includes('Cartes') && !heading.inSidebar, 'the focus is on the heading of the flashcards screen')

  // The language learnt, chosen with the keys only.
  const picker = wide.locator('header button[aria-haspopup="listbox"]').nth(1)
  await picker.focus()
  await wide.keyboard.press('ArrowDown')
  await wide.locator('header [role="listbox"]').waitFor()
  check((await focused(wide)).role === 'listbox', 'the arrow key opens the list with the focus in it')
  await wide.keyboard.press('End')
  await wide.keyboard.press('Enter')
  await wide.locator('header [role="listbox"]').waitFor({ state: 'detached' })
  check((await wide.evaluate(() => localStorage.getItem('talvino.target'))) === 'nl', 'End then Enter chooses the last language, Dutch')
  check((await picker.evaluate((element) => element === document.activeElement)), 'the focus is back on the picker')
  if (shots) await wide.screenshot({ path: `${shots}/access-1-wide.png` })
  await wide.close()

  const narrow = await browser.newPage({ viewport: { width: 600, height: 820 } })
  narrow.on('pageerror', (error) => errors.push(error.message))
  await openAsLearner(narrow, base, { native: 'fr', target: 'en' }, '/')
  const menu = narrow.locator('[data-menu-button]')
  await menu.click({ trial: true })

  // The closed menu's links are never reached: Tab goes from the menu button to the screen.
  const stops = []
  for (let i = 0; i < 12; i++) {
    await narrow.keyboard.press('Tab')
    stops.push(await focused(narrow))
  }
  check(stops.some((stop) => stop.role === '' && stop.text.includes('Anglais')), 'Tab goes through the top bar to the screen')
  check(stops.every((stop) => !stop.inSidebar), 'no link of the closed menu is in the tab order')

  await menu.focus()
  await narrow.keyboard.press('Enter')
  await narrow.waitForFunction(() => document.activeElement?.closest('aside') !== null)
  check(['#/', '/'].includes((await focused(narrow)).href), 'opening the menu puts the focus on the current entry')
  if (shots) await narrow.screenshot({ path: `${shots}/access-2-menu.png` })
  await narrow.keyboard.press('Escape')
  await narrow.waitForFunction(() => document.activeElement?.hasAttribute('data-menu-button'))
  check(true, 'Escape closes the menu and gives the focus back to its button')
  check(!(await tabUntil(narrow, (element) => element.inSidebar, 8)), 'the closed menu is out of the tab order again')

  await narrow.close()

  await addressMovedDuringStart(browser, base, errors)
  check(errors.length === 0, `no page error (${errors.join('; ')})`)
}
