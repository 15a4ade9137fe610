// End-to-end run of the grammar game in a real browser, keyboard only: an English-speaking
// learner of Italian opens #/jeux/grammaire on the articles, answers ten items with the digit
// keys and goes on with Enter; each item shows the French noun's gloss in English, each answer
// its rule in English; the result card counts the right answers, and the session is in
// "talvino.progress" without any word record.

import { check, openAsLearner } from './steps.mjs'
import { gamePage } from './learner.mjs'

export async function grammarScenario(browser, base, shots) {
  const { page, errors, shot } = await gamePage(browser, shots, 'grammar')
  await openAsLearner(page, base, { native: 'en', target: 'it' }, '/jeux/grammaire')
  await page.locator('[data-choice]').first().click({ trial: true }) // the splash has gone
  check((await page.title()) === 'Grammar', 'the window is titled with the game name')
  check((await page.locator('[data-test="question"]').innerText()).includes('Which article?'), 'the question line is in English')

  let right = 0
  const prompts = new Set()
  for (let item = 0; item < 10; item++) {
    const prompt = (await page.locator('[data-test="prompt"]').innerText()).trim()
    prompts.add(prompt)
    check(/^___ \S+$/.test(prompt), `item ${item + 1} asks for the article of a noun (${prompt})`)
    const gloss = (await page.locator('[data-test="gloss"]').innerText()).trim()
    check(/^\([a-z ]+\)$/.test(gloss), `its gloss is an English noun in parentheses (${gloss})`)
    check((await page.locator('[data-choice]').count()) === 3, 'three articles are offered')
    await page.keyboard.press('Enter')
    check((await page.locator('[data-test="explanation"]').count()) === 0, 'Enter does nothing before a choice')
    const position = item % 3
    await page.keyboard.press(String(position + 1))
    const explanation = page.locator('[data-test="explanation"]')
    await explanation.waitFor()
    check((await explanation.getAttribute('lang')) === 'en', 'the rule is shown in English')
    const text = await explanation.innerText()
    check(!/nom (masculin|féminin)|devant/.test(text), `and is not the French text (${text})`)
    const state = await page.locator('[data-choice]').nth(position).getAttribute('data-state')
    if (state === 'right') right++
    check(state === 'right' || state === 'wrong', 'the chosen article is marked right or wrong')
    check((await page.locator('[data-state="right"]').count()) === 1, 'the right article is marked')
    if (item === 0) await shot('1-answered-1280')
    await page.keyboard.press('Enter')
  }
  check(prompts.size === 10, 'ten different items were asked')

  const result = page.locator('[data-test="result"]')
  await result.waitFor()
  check((await result.innerText()).includes(`${right} / 10`), `the result card counts ${right} of 10`)
  await page.waitForTimeout(300)
  await shot('2-result')

  const progress = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress')))
  const session = progress.sessions[0]
  check(session.game === 'grammaire' && session.lang === 'it' && session.score === right && session.total === 10, 'the session is stored')
  check(Object.keys(progress.words).length === 0, 'no word record: grammar items are not words')
  check(errors.length === 0, `no script error (${errors.join('; ')})`)
  await page.close()
}
