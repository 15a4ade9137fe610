// End-to-end run of the listening game in a real browser, keyboard only: a learner opens
// #/jeux/ecoute, hears each word (the system voice is recorded), answers with the digit keys,
// replays with Space, goes on with Enter; the result card counts the right answers and the
// answers are in "talvino.progress".

import { check, openAsLearner } from './steps.mjs'
import { gamePage, recordSpeech } from './learner.mjs'

const withoutNotes = (text) => text.replace(/\s*\([^)]*\)/g, '').trim()

export async function listeningScenario(browser, base, shots) {
  const { page, errors, shot } = await gamePage(browser, shots, 'listening')
  await recordSpeech(page)
  await openAsLearner(page, base, { native: 'fr', target: 'en' }, '/jeux/ecoute')
  await page.locator('[data-choice]').first().click({ trial: true }) // the splash has gone
  check((await page.title()) === 'Écoute', 'the window is titled with the game name')
  const warning = page.locator('[data-test="no-voice"]')
  if (await warning.isVisible()) {
    check((await warning.locator('a').getAttribute('href')) === '#/reglages', 'the no-voice warning links to the settings')
  }

  const spoken = () => page.evaluate(() => window.__spoken)
  let right = 0
  const heard = []
  // Utterances asked for so far: one per new word, one per replay.
  let utterances = 0
  for (let item = 0; item < 10; item++) {
    utterances++
    await page.waitForFunction((n) => window.__spoken.length >= n, utterances)
    const said = (await spoken()).at(-1)
    check(said.lang === 'en-GB', `word ${item + 1} is heard in English on arrival`)
    const choices = await page.locator('[data-choice]').count()
    check(choices === 4, `four meanings are offered (${choices})`)
    const position = item % 4
    await page.keyboard.press(String(position + 1))
    await page.locator('[data-test="reveal"]').waitFor()
    const target = (await page.locator('[data-test="reveal"] span').first().innerText()).trim()
    check(withoutNotes(target) === said.text, `what was heard is the word revealed (${said.text})`)
    heard.push(target)
    const state = await page.locator('[data-choice]').nth(position).getAttribute('data-state')
    if (state === 'right') right++
    if (item === 0) {
      await page.keyboard.press('Space')
      utterances++
      await page.waitForFunction((n) => window.__spoken.length >= n, utterances)
      check((await spoken()).length === utterances && (await spoken()).at(-1).text === said.text, 'Space replays the word after the choice')
      check(await page.locator('[data-test="reveal"]').isVisible(), 'and does not move on')
      await shot('1-answered-1280')
    }
    if (item === 5) {
      await page.setViewportSize({ width: 1000, height: 680 })
      await page.waitForTimeout(300)
      await shot('2-answered-1000')
    }
    // The digit of another position now changes nothing.
    await page.keyboard.press(String(((position + 1) % 4) + 1))
    check((await page.locator('[data-choice][data-state="wrong"]').count()) <= 1, 'a second choice is not taken')
    await page.keyboard.press('Enter')
  }
  const result = page.locator('[data-test="result"]')
  await result.waitFor()
  check((await result.innerText()).includes(`${right} / 10`), `the result card counts ${right} right answers of 10`)
  check(new Set(heard).size === 10, 'ten different words were heard')
  await page.waitForTimeout(300)
  await shot('3-result')

  const progress = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress')))
  check(Object.keys(progress.words).length === 10, '"talvino.progress" holds the ten words')
  check(progress.sessions[0].game === 'ecoute' && progress.sessions[0].total === 10 && progress.sessions[0].score === right, 'and the session of the game')
  check(errors.length === 0, `no script error (${errors.join('; ')})`)
  await page.close()
}
