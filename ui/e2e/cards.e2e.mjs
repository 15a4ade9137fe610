// End-to-end run of the flashcards in a real browser, keyboard only: a learner opens
// #/jeux/cartes, picks an A1 theme in the theme list, plays the whole deck, sees the result card,
// and the answers are in "talvino.progress". Then the review of the day offers the missed word.
//
// Run by e2e/run.mjs against a served build; screenshots go to `shots` when given.

import { check, openAsLearner } from './steps.mjs'

export async function cardsScenario(browser, base, shots) {
  const errors = []
  const page = await browser.newPage({ viewport: { width: 1280, height: 820 } })
  page.on('pageerror', (error) => errors.push(error.message))
  const shot = async (name) => {
    if (shots) await page.screenshot({ path: `${shots}/${name}.png` })
  }

  // What the system voice is asked to say, recorded instead of played.
  await page.addInitScript(() => {
    window.__spoken = []
    if (!window.speechSynthesis) return
    window.speechSynthesis.speak = (utterance) => {
      window.__spoken.push({ text: utterance.text, lang: utterance.lang })
      setTimeout(() => utterance.dispatchEvent(new Event('end')), 10)
    }
  })

  await openAsLearner(page, base, { native: 'fr', target: 'en' }, '/jeux/cartes')
  const toggle = page.locator('[data-test="picker-toggle"]')
  await toggle.click({ trial: true }) // waits until the splash no longer covers the screen
  check((await page.title()) === 'Cartes', 'the window is titled with the game name')

  // Reach the theme picker with Tab, open it with the arrow, type the theme's first letters.
  let focused = false
  for (let i = 0; i < 60 && !focused; i++) {
    await page.keyboard.press('Tab')
    focused = await toggle.evaluate((element) => element === document.activeElement)
  }
  check(focused, 'the theme picker is reachable with Tab')
  await page.keyboard.press('ArrowDown')
  await page.locator('[role="listbox"]').waitFor()
  await page.keyboard.type('cou')
  await shot('1-picker')
  await page.keyboard.press('Enter')
  await page.waitForTimeout(400)
  check((await toggle.innerText()).includes('Couleurs'), 'the A1 theme "Couleurs" is chosen')
  check((await toggle.innerText()).includes('A1'), 'its level shows')

  const counter = page.locator('[data-test="counter"]')
  const result = page.locator('[data-test="result"]')
  const fronts = []
  let missed = ''
  for (let card = 0; card < 40 && !(await result.isVisible()); card++) {
    const [position, length] = (await counter.innerText()).split(' / ').map(Number)
    const front = await page.locator('[data-face="front"] [data-test="card-text"]').innerText()
    fronts.push(front)
    if (card === 0) await shot('2-card-front')
    await page.keyboard.press('Space')
    await page.locator('[data-test="knew"]').waitFor()
    if (card === 0) {
      await page.waitForTimeout(600) // the card finishes turning
      await shot('3-card-back')
    }
    // The second card is missed, and missed again when it comes back later in the deck.
    if (position === 2 && missed === '') missed = front
    const knew = front !== missed
    await page.keyboard.press(knew ? 'ArrowRight' : 'ArrowLeft')
    await page.waitForFunction(
      (before) => {
        const text = document.querySelector('[data-test="counter"]')?.textContent?.trim()
        return document.querySelector('[data-test="result"]') !== null || (text !== undefined && text.split(' / ')[0] !== before)
      },
      String(position),
    )
    if (card === 0) check(length === 12, 'the deck holds 12 cards')
  }
  check(await result.isVisible(), 'the result card shows at the end of the deck')
  check(fronts.length === 13, `13 cards were played, the missed one twice (${fronts.length})`)
  check(fronts.filter((front) => front === missed).length === 2, `"${missed}" came back once, not a third time`)
  await page.waitForTimeout(300)
  await shot('4-result')
  const resultText = await result.innerText()
  check(resultText.includes('11 / 13'), 'the card counts 11 right answers of 13')
  check(resultText.includes('+120 XP'), 'and 110 XP plus the bonus for 85 %')

  const progress = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress')))
  const words = Object.keys(progress.words).filter((key) => key.startsWith('en:couleurs.'))
  check(words.length === 12, `"talvino.progress" holds the 12 words answered (${words.length})`)
  check(progress.sessions[0].game === 'cartes' && progress.sessions[0].total === 13, 'and the session of the game')
  check(progress.xp === 120, 'and its XP')

  const spoken = await page.evaluate(() => window.__spoken)
  const heard = new Set(spoken.filter((item) => item.lang === 'en-GB').map((item) => item.text))
  // The system voice is given the text without its parenthesised notes.
  const unheard = fronts.map((front) => front.replace(/\s*\([^)]*\)/g, '').trim()).filter((front) => !heard.has(front))
  check(unheard.length === 0, `every front was spoken in English (${heard.size} words; not heard: ${unheard.join(', ')})`)

  // The missed word is due at once: the review of the day offers it.
  await page.keyboard.press('Enter') // replay has the focus
  await counter.waitFor()
  // The word missed twice is due again: the new deck of the theme is its missed words.
  check((await counter.innerText()) === '1 / 1', 'Enter on the result card plays again, the missed word first')
  check((await page.locator('[data-test="banner"]').innerText()).includes('1 carte à revoir'), 'with the missed-words banner')
  await page.goto(`${base}#/jeux/cartes?revision=jour`)
  await page.reload()
  await page.locator('[data-test="banner"]').click({ trial: true })
  const banner = await page.locator('[data-test="banner"]').innerText()
  check(banner.includes('1 mot dû'), `the review of the day offers the missed word (${banner.split('\n')[0]})`)
  await shot('5-review')

  await page.setViewportSize({ width: 1000, height: 680 })
  await page.keyboard.press('Space')
  await page.locator('[data-test="knew"]').waitFor()
  await page.waitForTimeout(600)
  await shot('6-review-flipped-narrow')
  check(errors.length === 0, `no script error (${errors.join('; ')})`)
  await page.close()
}
