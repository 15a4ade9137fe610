// End-to-end run of the memory game in a real browser, keyboard only: a learner opens
// #/jeux/memoire, turns one wrong pair, then finds the six pairs; the clock runs, the result card
// counts 6 of 7 and the answers are in "talvino.progress".

import { check, openAsLearner } from './steps.mjs'
import { gamePage, recordSpeech, tabTo } from './learner.mjs'

const card = (id) => `[data-card="${id}"]`

async function turn(page, id) {
  await tabTo(page, card(id))
  await page.keyboard.press('Enter')
}

async function stateOf(page, id) {
  return page.getAttribute(card(id), 'data-state')
}

export async function memoryScenario(browser, base, shots) {
  const { page, errors, shot } = await gamePage(browser, shots, 'memory')
  await recordSpeech(page)
  await openAsLearner(page, base, { native: 'fr', target: 'en' }, '/jeux/memoire')
  await page.locator('[data-card]').first().click({ trial: true }) // the splash has gone
  check((await page.title()) === 'Mémoire', 'the window is titled with the game name')

  const cards = await page.$$eval('[data-card]', (buttons) => buttons.map((b) => b.getAttribute('data-card')))
  const words = cards.filter((id) => id.endsWith(':t')).map((id) => id.slice(0, -2))
  check(cards.length === 12 && words.length === 6, 'twelve cards, two per word')
  check((await page.locator('[data-card] img').count()) === 12, 'all face down, showing the mascot')
  const columns = await page.$$eval('[data-card]', (buttons) => new Set(buttons.map((b) => Math.round(b.getBoundingClientRect().left))).size)
  check(columns === 4, `in four columns (${columns})`)

  // A wrong pair: the first word learnt with the translation of the second.
  await turn(page, `${words[0]}:t`)
  await turn(page, `${words[1]}:n`)
  check((await stateOf(page, `${words[0]}:t`)) === 'open' && (await stateOf(page, `${words[1]}:n`)) === 'open', 'both cards of a wrong pair show')
  await shot('1-wrong-pair-1280')
  await turn(page, `${words[2]}:t`)
  check((await stateOf(page, `${words[2]}:t`)) === 'hidden', 'a third card does not turn while they show')
  await page.waitForTimeout(1000)
  check((await stateOf(page, `${words[0]}:t`)) === 'hidden', 'then they turn back')

  for (const [index, id] of words.entries()) {
    await turn(page, `${id}:t`)
    await turn(page, `${id}:n`)
    check((await stateOf(page, `${id}:t`)) === 'found', `the pair of "${id}" stays face up`)
    if (index === 2) {
      await shot('2-found-1280')
      await page.setViewportSize({ width: 1000, height: 680 })
      await page.waitForTimeout(300)
      await shot('3-found-1000')
    }
    if (index === 4) {
      const time = await page.locator('[data-test="time"]').innerText()
      check(/0:0[1-9]|0:[1-5]\d/.test(time), `the clock runs (${time})`)
    }
  }
  const result = page.locator('[data-test="result"]')
  await result.waitFor()
  const resultText = await result.innerText()
  check(resultText.includes('6 / 7'), 'the result card counts 6 pairs of 7 turned')
  check(resultText.includes('+70 XP'), 'and 60 XP plus the bonus for 86 %')
  await page.waitForTimeout(300)
  await shot('4-result')

  const progress = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress')))
  const answered = Object.keys(progress.words)
  check(answered.length === 6 && words.every((id) => answered.includes(`en:${id}`)), '"talvino.progress" holds the six words')
  check(progress.words[`en:${words[0]}`].seen === 2, 'the wrong pair is recorded against the first card turned')
  check(progress.sessions[0].game === 'memoire' && progress.sessions[0].total === 7, 'and the session of the game')

  const spoken = await page.evaluate(() => window.__spoken)
  check(spoken.length >= 6 && spoken.every((item) => item.lang === 'en-GB'), 'the cards of the language learnt were spoken in English')
  check(errors.length === 0, `no script error (${errors.join('; ')})`)
  await page.close()
}
