// The games of the desktop program, each played to its result card through WebDriver: the keys
// each game offers (Space and the arrows, the digits, Enter) and typed answers, as in the browser
// scenarios, here in the real program's web view.
import { sleep } from './desktop.mjs'
import { Key } from './webdriver.mjs'

const BIG = '1280x820'

// A learner's list, fr → en: its words and sentences are the known answers of the written games.
export const LIST_WORDS = [
  ['le pain', 'bread'],
  ['le fromage', 'cheese'],
  ['la pomme', 'apple'],
  ['le sel', 'salt'],
]
export const LIST_SENTENCES = [
  ["J'aime le pain.", 'I like bread.'],
  ['Le fromage est bon.', 'The cheese is good.'],
  ['Une pomme, s’il vous plaît.', 'An apple, please.'],
]

/** The store entries that give the written games the list above, and the verb trainer a family. */
export function gameSettings() {
  const entries = (pairs, prefix) => pairs.map(([a, b], i) => ({ id: `${prefix}${i}`, a, b }))
  const list = { id: 'e2e', name: 'Courses', langA: 'fr', langB: 'en', words: entries(LIST_WORDS, 'w'), sentences: entries(LIST_SENTENCES, 's'), updatedAt: Date.now() }
  return {
    'talvino.lists': JSON.stringify([list]),
    'talvino.theme.traduction': 'mes:e2e',
    'talvino.theme.orthographe': 'mes:e2e',
    'talvino.translate.mode': 'type',
    'talvino.verbs.group': 'aba',
  }
}

/** Waits until the counter (or the result card) moves on from `before`. */
function nextCard(page, before) {
  return page.waitFor(
    'the next card',
    `return document.querySelector('[data-test="result"]') !== null || document.querySelector('[data-test="counter"]')?.textContent.trim() !== arguments[0]`,
    20000,
    before,
  )
}

/** The flashcards of the theme "Couleurs", chosen in the theme list and played with Space and
 * the right arrow. */
async function flashcards(page) {
  await page.openFromSidebar('/jeux/cartes')
  await page.tabTo('[data-test="picker-toggle"]')
  await page.press(Key.ArrowDown)
  await page.waitForElement('[role="listbox"]')
  await page.press('cou')
  await page.press(Key.Enter)
  await page.waitFor('the first card', 'return document.querySelector(\'[data-test="counter"]\')?.textContent.trim().startsWith("1 /")')
  await page.shoot(BIG, 'cartes-front')
  let cards = 0
  for (; cards < 40; cards++) {
    const state = await page.run(`return document.querySelector('[data-test="result"]') ? 'result' : document.querySelector('[data-test="counter"]')?.textContent.trim()`)
    if (state === 'result') break
    await page.press(Key.Space)
    await page.waitForElement('[data-test="knew"]')
    if (cards === 0) {
      await sleep(600) // the card finishes turning
      await page.shoot(BIG, 'cartes-back')
    }
    await page.press(Key.ArrowRight)
    await nextCard(page, state)
  }
  const result = await page.result('cartes')
  page.checked(cards === 12, `flashcards: the deck of 12 cards was played with Space and the right arrow (${cards})`)
  page.checked(result.includes('12 / 12'), 'flashcards: the result card counts 12 right answers of 12')
  await page.checkSession('cartes', 12)
}

/** The matching game: every word learnt linked to its translation, with Enter on each. */
async function matching(page) {
  await page.open('/jeux/liens')
  const left = await page.waitFor('the words', "const ids = [...document.querySelectorAll('[data-side=\"left\"]')].map((b) => b.dataset.id); return ids.length ? ids : null")
  page.checked(left.length === 6, `matching: six words to link (${left.length})`)
  for (const [index, id] of left.entries()) {
    await page.activate(`[data-side="left"][data-id="${id}"]`)
    await page.activate(`[data-side="right"][data-id="${id}"]`)
    await page.waitFor('the link', `return document.querySelector('[data-side="left"][data-id="${id}"]')?.dataset.state === 'matched' || document.querySelector('[data-test="result"]') !== null`)
    if (index === 2) await page.shoot(BIG, 'liens-lines')
  }
  const result = await page.result('liens')
  page.checked(result.includes('6 / 6'), `matching: the result card counts 6 right links of 6 (${result})`)
  await page.checkSession('liens', 6)
}

/** The memory game: each pair turned with Enter, its word card then its translation. */
async function memory(page) {
  await page.open('/jeux/memoire')
  const words = await page.waitFor('the cards', "const ids = [...document.querySelectorAll('[data-card$=\":t\"]')].map((b) => b.dataset.card.slice(0, -2)); return ids.length ? ids : null")
  page.checked(words.length === 6, `memory: six pairs on the table (${words.length})`)
  for (const [index, id] of words.entries()) {
    await page.activate(`[data-card="${id}:t"]`)
    await page.activate(`[data-card="${id}:n"]`)
    await page.waitFor('the pair found', `return document.querySelector('[data-card="${id}:t"]')?.dataset.state === 'found' || document.querySelector('[data-test="result"]') !== null`)
    if (index === 2) await page.shoot(BIG, 'memoire-found')
  }
  const result = await page.result('memoire')
  page.checked(result.includes('6 / 6'), `memory: the result card counts 6 pairs of 6 turned (${result})`)
  await page.checkSession('memoire', 6)
}

/** The listening game: ten words heard, answered with the digit keys, Enter to go on. */
async function listening(page) {
  await page.open('/jeux/ecoute')
  for (let item = 0; item < 10; item++) {
    await page.waitFor('four meanings', "return document.querySelectorAll('[data-choice]').length === 4 && !document.querySelector('[data-test=\"reveal\"]')")
    await page.press(String((item % 4) + 1))
    await page.waitForElement('[data-test="reveal"]')
    if (item === 0) await page.shoot(BIG, 'ecoute-answered')
    await page.press(Key.Enter)
  }
  const result = await page.result('ecoute')
  page.checked(/\d+ \/ 10/.test(result), `listening: the result card counts the answers of 10 (${result})`)
  await page.checkSession('ecoute', 10)
}

/** Types the answer of a written game, waits for the verdict, and returns whether it was right. */
async function written(page, text) {
  await page.answer('[data-test="answer"]', text)
  await page.waitForElement('[data-test="verdict"]')
  return (await page.run('return document.querySelector(\'[data-test="verdict"]\').dataset.right')) === 'true'
}

/** The translation game on the learner's list, typed: one wrong answer, the others right. */
async function translation(page) {
  await page.open('/jeux/traduction')
  for (let item = 0; item < LIST_SENTENCES.length; item++) {
    const source = await page.waitFor('the sentence', 'return document.querySelector(\'[data-test="source"]\')?.innerText.trim()')
    const [, english] = LIST_SENTENCES.find(([fr]) => fr === source) ?? ['', '?']
    const right = await written(page, item === 0 ? 'Nothing to do with it' : english)
    page.checked(right === (item !== 0), `translation: "${source}" judged ${item === 0 ? 'wrong' : 'right'}`)
    if (item === 0) await page.shoot(BIG, 'traduction-verdict')
    await page.press(Key.Enter)
  }
  const result = await page.result('traduction')
  page.checked(result.includes('2 / 3'), `translation: the result card counts 2 of 3 (${result})`)
  await page.checkSession('traduction', 3)
}

/** The spelling game on the learner's list: the first word missed comes back once. */
async function spelling(page) {
  await page.open('/jeux/orthographe')
  const seen = []
  for (let item = 0; item < 10 && !(await page.exists('[data-test="result"]')); item++) {
    const source = await page.waitFor('the word', 'return document.querySelector(\'[data-test="result"]\') ? "" : document.querySelector(\'[data-test="source"]\')?.innerText.trim()')
    if (source === '') break
    seen.push(source)
    const [, english] = LIST_WORDS.find(([fr]) => fr === source) ?? ['', '?']
    const right = await written(page, item === 0 ? 'bred' : english)
    page.checked(right === (item !== 0), `spelling: "${source}" judged ${item === 0 ? 'wrong' : 'right'}`)
    if (item === 0) await page.shoot(BIG, 'orthographe-verdict')
    await page.press(Key.Enter)
  }
  page.checked(seen.length === 5 && seen.lastIndexOf(seen[0]) > 0, `spelling: the missed word came back once (${seen.join(', ')})`)
  const result = await page.result('orthographe')
  page.checked(result.includes('4 / 5'), `spelling: the result card counts 4 of 5 (${result})`)
  await page.checkSession('orthographe', 5)
}

/** The dictation: each sentence typed as the voice was asked to say it, the first one wrong. The
 * voice is asked once the host has answered that no voice pack is installed (two bridge calls,
 * slow on a busy machine): the answer waits for that request, however long it takes. */
async function dictation(page) {
  const before = (await page.spoken()).length
  await page.open('/jeux/dictee')
  for (let item = 0; item < 6; item++) {
    await page.waitFor('the answer field', "return document.querySelector('[data-test=\"answer\"]') !== null && !document.querySelector('[data-test=\"verdict\"]')")
    const said = await page.waitFor(
      `the voice asked to say sentence ${item + 1}`,
      'const spoken = window.__spoken ?? []; return spoken.length > arguments[0] ? spoken.at(-1) : null',
      30000,
      before + item,
    )
    const judged = await written(page, item === 0 ? 'quelque chose' : said)
    page.checked(judged === (item !== 0), `dictation: "${item === 0 ? 'quelque chose' : said}" judged ${judged ? 'right' : 'wrong'}`)
    if (item === 0) await page.shoot(BIG, 'dictee-verdict')
    await page.press(Key.Enter)
  }
  const result = await page.result('dictee')
  page.checked(result.includes('5 / 6'), `dictation: the result card counts 5 of 6 (${result})`)
  await page.checkSession('dictee', 6)
}

/** The grammar game: ten items answered with the digit keys, Enter to go on. */
async function grammar(page) {
  await page.open('/jeux/grammaire')
  for (let item = 0; item < 10; item++) {
    const choices = await page.waitFor('the choices', "return document.querySelector('[data-test=\"explanation\"]') ? 0 : document.querySelectorAll('[data-choice]').length")
    await page.press(String((item % choices) + 1))
    await page.waitForElement('[data-test="explanation"]')
    if (item === 0) await page.shoot(BIG, 'grammaire-answered')
    await page.press(Key.Enter)
  }
  const result = await page.result('grammaire')
  page.checked(/\d+ \/ 10/.test(result), `grammar: the result card counts the answers of 10 (${result})`)
  await page.checkSession('grammaire', 10)
}

const ABA = { come: ['came', 'come'], become: ['became', 'become'], overcome: ['overcame', 'overcome'], run: ['ran', 'run'] }

/** The verb trainer on the family "infinitive = participle": both forms typed, Enter to check
 * and to go on. */
async function verbs(page) {
  await page.openFromSidebar('/verbes')
  for (let verb = 0; verb < 4; verb++) {
    await page.waitFor('the past field', "return document.activeElement?.dataset.test === 'past'")
    const base = (await page.text('[data-test="verb-base"]')).replace(/^to /, '')
    const [past, participle] = ABA[base] ?? ['?', '?']
    await page.press(past)
    await page.press(Key.Tab)
    await page.press(participle)
    await page.press(Key.Enter)
    await page.waitForElement('[data-test="verdict"]')
    if (verb === 0) await page.shoot(BIG, 'verbes-checked')
    page.checked((await page.text('[data-test="verdict"]')).includes('Parfait'), `verbs: "${base}" is judged right`)
    await page.press(Key.Enter)
  }
  const result = await page.result('verbes')
  page.checked(result.includes('4 / 4'), `verbs: the result card shows 4 / 4 (${result})`)
}

/** Every game of the list, each ending with a screenshot of its result card. */
export const GAMES = [
  ['cartes', flashcards],
  ['liens', matching],
  ['memoire', memory],
  ['ecoute', listening],
  ['traduction', translation],
  ['orthographe', spelling],
  ['dictee', dictation],
  ['grammaire', grammar],
  ['verbes', verbs],
]

export async function playGames(page) {
  for (const [name, play] of GAMES) {
    await play(page)
    await sleep(300) // the result card finishes appearing
    await page.shoot(BIG, `${name}-result`)
    await dismissBadgeNotices(page)
  }
}

/** Badges earned by a game are announced over the top of the next screen: each notice is
 * clicked away, as a learner would. */
async function dismissBadgeNotices(page) {
  for (let notices = 0; notices < 12 && (await page.exists('[data-test="badge-notice"]')); notices++) {
    const badge = await page.run('return document.querySelector(\'[data-test="badge-notice"]\')?.dataset.badge')
    await page.session.click('[data-test="badge-notice"]').catch(() => {}) // it may have timed out meanwhile
    await page.waitFor('the next badge notice', 'return document.querySelector(\'[data-test="badge-notice"]\')?.dataset.badge !== arguments[0]', 15000, badge)
  }
}
