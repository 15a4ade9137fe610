// End-to-end runs of the three written-answer games in a real browser, keyboard only: real
// answers typed, one wrong answer per game, and in the spelling game the missed word coming back.
// Translation and spelling play a learner's list, so the answers are known; the dictation plays
// a theme and types what the voice was asked to say.
//
// Run by e2e/run.mjs against a served build; screenshots go to `shots` when given.

import { check, openAsLearner } from './steps.mjs'

const WORDS = [
  ['le pain', 'bread'],
  ['le fromage', 'cheese'],
  ['la pomme', 'apple'],
  ['le sel', 'salt'],
]
const SENTENCES = [
  ["J'aime le pain.", 'I like bread.'],
  ['Le fromage est bon.', 'The cheese is good.'],
  ['Une pomme, s’il vous plaît.', 'An apple, please.'],
]

function listRecord() {
  const entries = (pairs, prefix) => pairs.map(([a, b], i) => ({ id: `${prefix}${i}`, a, b }))
  return [{ id: 'e2e', name: 'Courses', langA: 'fr', langB: 'en', words: entries(WORDS, 'w'), sentences: entries(SENTENCES, 's'), updatedAt: Date.now() }]
}

async function openGame(browser, base, route, stored) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 820 } })
  const errors = []
  page.on('pageerror', (error) => errors.push(error.message))
  await page.addInitScript(() => {
    window.__spoken = []
    if (!window.speechSynthesis) return
    window.speechSynthesis.speak = (utterance) => {
      window.__spoken.push(utterance.text)
      setTimeout(() => utterance.dispatchEvent(new Event('end')), 10)
    }
  })
  await openAsLearner(page, base, { native: 'fr', target: 'en' }, route)
  await page.evaluate((entries) => {
    for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value)
  }, stored)
  await page.reload()
  await page.locator('[data-test="picker-toggle"]').click({ trial: true, timeout: 90_000 }) // the splash is gone; slow on a loaded machine
  return { page, errors }
}

async function answer(page, text) {
  await page.locator('[data-test="answer"]').focus()
  await page.keyboard.type(text)
  await page.keyboard.press('Enter')
  await page.locator('[data-test="verdict"]').waitFor()
  return (await page.locator('[data-test="verdict"]').getAttribute('data-right')) === 'true'
}

async function nextItem(page) {
  await page.keyboard.press('Enter')
}

async function translationScenario(browser, base, shot) {
  const { page, errors } = await openGame(browser, base, '/jeux/traduction', {
    'talvino.lists': JSON.stringify(listRecord()),
    'talvino.theme.traduction': 'mes:e2e',
    'talvino.translate.mode': 'type',
  })
  for (let item = 0; item < SENTENCES.length; item++) {
    const source = await page.locator('[data-test="source"]').innerText()
    const [, english] = SENTENCES.find(([fr]) => fr === source)
    const right = await answer(page, item === 0 ? 'Nothing to do with it' : english.replace(/[.,]/g, ''))
    check(right === (item !== 0), `translation: "${source}" judged ${item === 0 ? 'wrong' : 'right'}`)
    if (item === 0) await shot(page, 'translation-verdict')
    await nextItem(page)
  }
  await page.locator('[data-test="result"]').waitFor()
  check((await page.locator('[data-test="result"]').innerText()).includes('2 / 3'), 'translation: the result card shows 2 / 3')
  // The learner's very first game: its badge is announced over the game screen.
  await page.locator('[data-test="badge-notice"][data-badge="first"]').waitFor()
  check((await page.locator('[data-test="badge-notice"]').innerText()).includes('Premier pas'), 'translation: the "first" badge is announced')
  await page.waitForTimeout(400) // the notice finishes sliding in
  await shot(page, 'badge-notice')
  check(errors.length === 0, `translation: no page error (${errors.join('; ')})`)
  await page.close()
}

async function spellingScenario(browser, base, shot) {
  const { page, errors } = await openGame(browser, base, '/jeux/orthographe', {
    'talvino.lists': JSON.stringify(listRecord()),
    'talvino.theme.orthographe': 'mes:e2e',
  })
  const seen = []
  let missed = ''
  for (let item = 0; item < 10 && !(await page.locator('[data-test="result"]').isVisible()); item++) {
    await page.locator('[data-test="source"]').waitFor()
    const source = await page.locator('[data-test="source"]').innerText()
    seen.push(source)
    const [, english] = WORDS.find(([fr]) => fr === source)
    const miss = item === 0
    if (miss) missed = source
    const right = await answer(page, miss ? 'bred' : english)
    check(right === !miss, `spelling: "${source}" judged ${miss ? 'wrong' : 'right'}`)
    if (miss) {
      check(await page.locator('[data-test="comes-back"]').isVisible(), 'spelling: the missed word is announced to come back')
      await shot(page, 'spelling-verdict')
    }
    await nextItem(page)
  }
  check(seen.length === 5 && seen.lastIndexOf(missed) > 0, 'spelling: the missed word came back once')
  await page.locator('[data-test="result"]').waitFor()
  check((await page.locator('[data-test="result"]').innerText()).includes('4 / 5'), 'spelling: the result card shows 4 / 5')
  check(errors.length === 0, `spelling: no page error (${errors.join('; ')})`)
  await page.close()
}

async function dictationScenario(browser, base, shot) {
  const { page, errors } = await openGame(browser, base, '/jeux/dictee', {})
  for (let item = 0; item < 6; item++) {
    await page.waitForFunction((count) => window.__spoken.length > count, item)
    const spoken = await page.evaluate((index) => window.__spoken[index], item)
    const right = await answer(page, item === 0 ? 'quelque chose' : spoken)
    check(right === (item !== 0), `dictation: "${spoken}" judged ${item === 0 ? 'wrong' : 'right'}`)
    if (item === 0) {
      check((await page.locator('[data-test="your-answer"] s').count()) > 0, 'dictation: the wrong words are struck through')
      await shot(page, 'dictation-verdict')
    }
    await nextItem(page)
  }
  await page.locator('[data-test="result"]').waitFor()
  check((await page.locator('[data-test="result"]').innerText()).includes('5 / 6'), 'dictation: the result card shows 5 / 6')
  check(errors.length === 0, `dictation: no page error (${errors.join('; ')})`)
  await page.close()
}

export async function writtenScenario(browser, base, shots) {
  const shot = async (page, name) => {
    if (shots) await page.screenshot({ path: `${shots}/${name}.png` })
  }
  await translationScenario(browser, base, shot)
  await spellingScenario(browser, base, shot)
  await dictationScenario(browser, base, shot)
}
