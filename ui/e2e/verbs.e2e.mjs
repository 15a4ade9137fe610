// End-to-end run of the verb trainer in a real browser, keyboard only: a French speaker learning
// English trains the "Infinitive = participle" family (four verbs), typing both forms and moving
// on with Enter, reaches the result card, then looks at the table of forms.
//
// Run by e2e/run.mjs against a served build; screenshots go to `shots` when given.

import { check, openAsLearner } from './steps.mjs'

const ABA = {
  come: ['came', 'come'],
  become: ['became', 'become'],
  overcome: ['overcame', 'overcome'],
  run: ['ran', 'run'],
}

export async function verbsScenario(browser, base, shots) {
  const errors = []
  const page = await browser.newPage({ viewport: { width: 1280, height: 820 } })
  page.on('pageerror', (error) => errors.push(error.message))
  const shot = async (name) => {
    if (shots) await page.screenshot({ path: `${shots}/${name}.png` })
  }

  await page.addInitScript(() => {
    if (window.speechSynthesis) window.speechSynthesis.speak = (utterance) => setTimeout(() => utterance.dispatchEvent(new Event('end')), 10)
  })
  await openAsLearner(page, base, { native: 'fr', target: 'en' }, '/verbes')
  await page.evaluate(() => localStorage.setItem('talvino.verbs.group', 'aba'))
  await page.reload()
  const past = page.locator('[data-test="past"]')
  await past.click({ trial: true }) // waits until the splash no longer covers the screen
  check((await page.title()).startsWith('Verbes irréguliers'), 'the window is titled "Verbes irréguliers"')

  const played = []
  for (let verb = 0; verb < 4; verb++) {
    await page.waitForFunction(() => document.activeElement?.getAttribute('data-test') === 'past')
    const base = (await page.locator('[data-test="verb-base"]').innerText()).replace(/^to /, '')
    played.push(base)
    const [simplePast, participle] = ABA[base] ?? ['?', '?']
    await page.keyboard.type(simplePast)
    await page.keyboard.press('Tab')
    await page.keyboard.type(participle)
    await page.keyboard.press('Enter')
    await page.locator('[data-test="verdict"]').waitFor()
    if (verb === 0) await shot('verbs-1-checked')
    check((await page.locator('[data-test="verdict"]').innerText()).includes('Parfait'), `"${base}" is judged right`)
    await page.keyboard.press('Enter')
  }
  check(played.sort().join() === 'become,come,overcome,run', 'the session holds the four verbs of the family')
  await page.locator('[data-test="result"]').waitFor()
  check((await page.locator('[data-test="result"]').innerText()).includes('4 / 4'), 'the result card shows 4 / 4')
  const stats = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.verbs') ?? '{}'))
  check(Object.keys(stats).length === 4, 'each verb has its statistics under "talvino.verbs"')

  await page.locator('[data-test="mode-table"]').click()
  await page.locator('[data-test="verb-table"] table').waitFor()
  check((await page.locator('[data-test="verb-table"] tbody tr').count()) === 4, 'the table lists the family')
  await shot('verbs-2-table')
  check(errors.length === 0, `no page error (${errors.join('; ')})`)
  await page.close()
}
