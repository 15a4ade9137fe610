// End-to-end run of the matching game in a real browser, keyboard only: a learner opens
// #/jeux/liens, makes one wrong link, links the six words (one of them right word first), the
// lines join the right buttons at both window sizes, the result card counts 6 of 7 and the
// answers are in "talvino.progress".

import { check, openAsLearner } from './steps.mjs'
import { gamePage, hasFocus, recordSpeech, tabTo } from './learner.mjs'

const word = (side, id) => `[data-side="${side}"][data-id="${id}"]`

/** Every line drawn starts on its left button's right edge and ends on its right button's left edge. */
async function linesJoinTheirButtons(page) {
  return page.evaluate(() => {
    const area = document.querySelector('[data-test="area"]').getBoundingClientRect()
    const svg = document.querySelector('[data-test="lines"]').getBoundingClientRect()
    const near = (a, b) => Math.abs(a - b) < 1.5
    const faults = []
    if (!near(svg.left, area.left) || !near(svg.top, area.top)) faults.push('the drawing is not laid over the columns')
    for (const line of document.querySelectorAll('[data-test="lines"] line')) {
      const id = line.getAttribute('data-id')
      const left = document.querySelector(`[data-side="left"][data-id="${CSS.escape(id)}"]`).getBoundingClientRect()
      const right = document.querySelector(`[data-side="right"][data-id="${CSS.escape(id)}"]`).getBoundingClientRect()
      const [x1, y1, x2, y2] = ['x1', 'y1', 'x2', 'y2'].map((name) => Number(line.getAttribute(name)) + (name.startsWith('x') ? svg.left : svg.top))
      const joined =
        near(x1, left.right) && near(y1, left.top + left.height / 2) && near(x2, right.left) && near(y2, right.top + right.height / 2)
      if (!joined) faults.push(id)
    }
    return { count: document.querySelectorAll('[data-test="lines"] line').length, faults }
  })
}

export async function linksScenario(browser, base, shots) {
  const { page, errors, shot } = await gamePage(browser, shots, 'links')
  await recordSpeech(page)
  await openAsLearner(page, base, { native: 'fr', target: 'en' }, '/jeux/liens')
  await page.locator('[data-side="left"]').first().click({ trial: true }) // the splash has gone
  check((await page.title()) === 'Jeu de liens', 'the window is titled with the game name')

  const left = await page.$$eval('[data-side="left"]', (buttons) => buttons.map((b) => b.getAttribute('data-id')))
  const right = await page.$$eval('[data-side="right"]', (buttons) => buttons.map((b) => b.getAttribute('data-id')))
  check(left.length === 6 && [...right].sort().join() === [...left].sort().join(), 'six words on each side')

  // A wrong link first: the first word learnt with a translation of another word.
  const [first] = left
  const wrongRight = right.find((id) => id !== first)
  await tabTo(page, word('left', first))
  await page.keyboard.press('Enter')
  check((await page.getAttribute(word('left', first), 'aria-pressed')) === 'true', 'Enter selects the focused word')
  await tabTo(page, word('right', wrongRight))
  await page.keyboard.press('Enter')
  check((await page.locator('[data-test="errors"]').innerText()) === '1 erreur', 'the wrong link counts one error')
  check((await page.getAttribute(word('left', first), 'data-state')) === 'wrong', 'and flashes')
  await shot('1-wrong')
  await page.waitForTimeout(500)

  // The same word again, its translation chosen first this time.
  await tabTo(page, word('right', first))
  await page.keyboard.press('Enter')
  await tabTo(page, word('left', first))
  await page.keyboard.press('Enter')
  check((await page.getAttribute(word('left', first), 'data-state')) === 'matched', 'a translation chosen first links the pair too')
  check(await hasFocus(page, word('left', left[1])), 'the focus goes on to the next word to link')

  for (const [index, id] of left.slice(1, 5).entries()) {
    await page.keyboard.press('Enter')
    await tabTo(page, word('right', id))
    await page.keyboard.press('Enter')
    if (index === 1) await shot('2-lines-1280')
  }
  let lines = await linesJoinTheirButtons(page)
  check(lines.count === 5 && lines.faults.length === 0, `five lines join their buttons at 1280×820 (${lines.faults.join(', ')})`)

  await page.setViewportSize({ width: 1000, height: 680 })
  await page.waitForTimeout(300)
  lines = await linesJoinTheirButtons(page)
  check(lines.count === 5 && lines.faults.length === 0, `and again once the window is 1000×680 (${lines.faults.join(', ')})`)
  await shot('3-lines-1000')

  await tabTo(page, word('left', left[5]))
  await page.keyboard.press('Enter')
  await tabTo(page, word('right', left[5]))
  await page.keyboard.press('Enter')
  const result = page.locator('[data-test="result"]')
  await result.waitFor()
  const resultText = await result.innerText()
  check(resultText.includes('6 / 7'), 'the result card counts 6 right links of 7')
  check(resultText.includes('+70 XP'), 'and 60 XP plus the bonus for 86 %')
  await page.waitForTimeout(300)
  await shot('4-result')

  const progress = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress')))
  const words = Object.keys(progress.words)
  check(words.length === 6 && left.every((id) => words.includes(`en:${id}`)), '"talvino.progress" holds the six words')
  check(progress.words[`en:${first}`].seen === 2, 'the wrong link is recorded against the word learnt')
  check(progress.sessions[0].game === 'liens' && progress.sessions[0].total === 7, 'and the session of the game')

  const spoken = await page.evaluate(() => window.__spoken)
  check(spoken.length > 0 && spoken.every((item) => item.lang === 'en-GB'), 'the words learnt were spoken in English')
  check(errors.length === 0, `no script error (${errors.join('; ')})`)
  await page.close()
}
