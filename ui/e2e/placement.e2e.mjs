// End-to-end run of the placement test in a real browser, keyboard only, with scripted answers:
// the choice parts are answered right up to B1 and wrong above, the written part wrong. The test
// recommends B1; adopting it stores the placement and the home screen's learning path starts at
// B1.
//
// Run by e2e/run.mjs against a served build; screenshots go to `shots` when given.

import { check, openAsLearner } from './steps.mjs'

const RIGHT_UP_TO = ['A1', 'A2', 'B1']

export async function placementScenario(browser, base, shots) {
  const errors = []
  const page = await browser.newPage({ viewport: { width: 1280, height: 820 } })
  page.on('pageerror', (error) => errors.push(error.message))
  await page.addInitScript(() => {
    if (window.speechSynthesis) window.speechSynthesis.speak = (utterance) => setTimeout(() => utterance.dispatchEvent(new Event('end')), 10)
  })
  await openAsLearner(page, base, { native: 'fr', target: 'en' }, '/niveau')
  await page.locator('[data-test="start"]').click({ trial: true, timeout: 90_000 })
  check((await page.title()).startsWith('Test de niveau'), 'the window is titled "Test de niveau"')
  await page.keyboard.press('Tab')
  await page.locator('[data-test="start"]').focus()
  await page.keyboard.press('Enter')

  const reached = []
  while (await page.locator('[data-test="skill-intro"]').isVisible()) {
    await page.locator('[data-test="start-skill"]').focus()
    await page.keyboard.press('Enter')
    for (let asked = 0; asked < 12 && (await page.locator('[data-test="question"]').isVisible()); asked++) {
      const question = page.locator('[data-test="question"]')
      const item = await question.getAttribute('data-item')
      const level = await page.locator('[data-test="level"]').innerText()
      const right = RIGHT_UP_TO.includes(level)
      const choices = await question.locator('[data-choice]').evaluateAll((buttons) => buttons.map((button) => button.getAttribute('data-choice')))
      if (choices.length > 0) {
        const position = choices.findIndex((id) => (id === item) === right)
        await page.keyboard.press(String(position + 1))
      } else {
        await page.keyboard.type('xyz')
        await page.keyboard.press('Enter')
      }
      await page.locator('[data-test="next"]').waitFor()
      await page.keyboard.press('Enter')
    }
    await page.locator('[data-test="skill-done"]').waitFor()
    reached.push(await page.locator('[data-test="reached"]').innerText())
    await page.locator('[data-test="next-skill"]').focus()
    await page.keyboard.press('Enter')
  }
  check(reached.join() === 'B1,B1,B1,Débutant', `each part reaches its level (${reached.join(', ')})`)
  await page.locator('[data-test="result"]').waitFor()
  check((await page.locator('[data-test="recommended"]').innerText()) === 'B1', 'B1 is recommended')
  if (shots) await page.screenshot({ path: `${shots}/placement-result.png` })
  await page.locator('[data-test="adopt"]').focus()
  await page.keyboard.press('Enter')
  await page.waitForFunction(() => location.hash === '#/')
  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.placement') ?? 'null'))
  check(stored?.start === 'B1' && stored.skipped.join() === 'A1,A2', 'the placement is stored with A1 and A2 skipped')
  check(Object.keys(stored).join() === 'start,skipped,skills,at', 'the stored record has exactly its four fields')
  const pathCard = await page.locator('main').innerText()
  check(/B1/.test(pathCard), 'the learning path on the home screen goes on at B1')
  check(errors.length === 0, `no page error (${errors.join('; ')})`)
  await page.close()
}
