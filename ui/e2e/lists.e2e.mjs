// End-to-end run of the learner's lists in a real browser: a list is created on "/listes",
// filled from a spreadsheet's CSV file (byte-order mark, CRLF, a header row, a quoted cell), a
// word is typed by hand, the list is played as flashcards from the overview, and its words are
// exported as a CSV download whose name and text are checked.
//
// Run by e2e/run.mjs against a served build; screenshots go to `shots` when given.

import { readFile } from 'node:fs/promises'
import { check, openAsLearner } from './steps.mjs'
import { gamePage } from './learner.mjs'

const SPREADSHEET = '\uFEFFFrançais;Allemand\r\nle chien;der Hund\r\n"chat; matou";die Katze\r\nla maison;das Haus\r\n\r\nune ligne sans séparateur\r\n'

export async function listsScenario(browser, base, shots) {
  const { page, errors, shot } = await gamePage(browser, shots, 'lists')
  await openAsLearner(page, base, { native: 'en', target: 'it' }, '/listes')
  // The interface in French for the texts checked below; usage statistics already answered, so
  // that no dialog comes over the screen.
  await page.evaluate(() => {
    localStorage.setItem('talvino.uilang', 'fr')
    localStorage.setItem('talvino.usage', 'no')
  })
  await page.reload()
  const create = page.locator('[data-test="new"]')
  await create.click({ timeout: 90_000 }) // waits until the splash no longer covers the screen
  check((await page.title()) === 'Mes listes', 'the overview is titled with the sidebar entry')
  const name = page.locator('[data-test="name"]')
  check(await name.evaluate((element) => element === document.activeElement), 'the name field has the focus')
  await page.keyboard.type('Voyage: été/2024')
  // French known, German learnt, whatever the learner's current pair.
  await page.locator('[data-test="lang-a"] button').click()
  await page.locator('[data-test="lang-a"] [role="option"]', { hasText: 'Français' }).click()
  await page.locator('[data-test="lang-b"] button').click()
  await page.locator('[data-test="lang-b"] [role="option"]', { hasText: 'Allemand' }).click()
  await shot('1-create')
  await page.locator('[data-test="create"]').click()
  await page.waitForURL(/#\/listes\/[a-z0-9]+$/)
  const listId = page.url().split('/').pop()
  check((await page.title()) === 'Voyage: été/2024', 'the editor opens on the new list, titled with its name')

  // Import the spreadsheet's file.
  await page.locator('[data-test="import-toggle"]').click()
  await page.locator('[data-test="import-file"]').setInputFiles({ name: 'vocabulaire.csv', mimeType: 'text/csv', buffer: Buffer.from(SPREADSHEET, 'utf8') })
  const message = page.locator('[data-test="import-message"]')
  await message.waitFor()
  check((await message.innerText()) === '3 mots ajoutés · 1 ligne ignorée', `the file adds three words and skips one line (${await message.innerText()})`)

  // One more word by hand; the focus returns to the first field.
  await page.locator('[data-test="add-a"]').fill('le livre')
  await page.locator('[data-test="add-b"]').fill('das Buch')
  await page.keyboard.press('Enter')
  await page.waitForFunction(() => document.querySelectorAll('[data-entry]').length === 4)
  check(await page.locator('[data-test="add-a"]').evaluate((element) => element === document.activeElement), 'adding puts the focus back in the first field')
  await page.mouse.move(0, 0)
  await shot('2-editor')

  const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.lists')))
  check(stored.length === 1 && stored[0].words.map((entry) => entry.a).join('|') === 'le chien|chat; matou|la maison|le livre', 'the store holds the four words in order')

  // Export: in a browser the file is a download.
  const [download] = await Promise.all([page.waitForEvent('download'), page.locator('[data-test="export"]').click()])
  check(download.suggestedFilename() === 'Voyage-été-2024-mots.csv', `the download is named after the list (${download.suggestedFilename()})`)
  const text = await readFile(await download.path(), 'utf8')
  check(text === 'le chien;der Hund\n"chat; matou";die Katze\nla maison;das Haus\nle livre;das Buch', 'the export holds the four pairs as CSV')
  await page.locator('[data-test="export"]', { hasText: 'Fichier enregistré' }).waitFor()

  // The overview, then play the list.
  await page.locator('[data-test="back"]').click()
  await page.waitForURL(/#\/listes$/)
  const row = page.locator(`[data-list="${listId}"]`)
  check((await row.innerText()).includes('4 mots'), 'the overview counts four words')
  await page.mouse.move(0, 0)
  await shot('3-overview')
  await row.locator('[data-test="play"]').click()
  await page.waitForURL(/#\/jeux\/cartes$/)
  const toggle = page.locator('[data-test="picker-toggle"]')
  await toggle.waitFor()
  check((await toggle.innerText()).includes('Voyage: été/2024'), 'the flashcards open on the list')
  const settings = await page.evaluate(() => [localStorage.getItem('talvino.native'), localStorage.getItem('talvino.target')])
  check(settings.join('→') === 'fr→de', `playing sets the pair to the list's languages (${settings.join('→')})`)

  const counter = page.locator('[data-test="counter"]')
  const result = page.locator('[data-test="result"]')
  const fronts = []
  for (let card = 0; card < 10 && !(await result.isVisible()); card++) {
    const position = (await counter.innerText()).split(' / ')[0]
    fronts.push(await page.locator('[data-face="front"] [data-test="card-text"]').innerText())
    await page.locator('[data-test="card"]').click()
    await page.locator('[data-test="knew"]').waitFor()
    if (card === 0) {
      await page.waitForTimeout(600)
      await shot('4-card')
    }
    await page.locator('[data-test="knew"]').click()
    await page.waitForFunction(
      (before) => {
        const text = document.querySelector('[data-test="counter"]')?.textContent?.trim()
        return document.querySelector('[data-test="result"]') !== null || (text !== undefined && text.split(' / ')[0] !== before)
      },
      position,
    )
  }
  check(await result.isVisible(), 'the deck of the list ends on the result card')
  check(fronts.length === 4, `four cards were played (${fronts.join(', ')})`)
  const progress = await page.evaluate(() => JSON.parse(localStorage.getItem('talvino.progress')))
  const answered = Object.keys(progress.words).filter((key) => key.startsWith(`de:${listId}.`))
  check(answered.length === 4, `the answers are recorded under the list's word ids (${answered.length})`)
  check(errors.length === 0, `no script error (${errors.join('; ')})`)
  await page.close()
}
