// The shared dialog frame in a real browser, where the engine's modal dialog does the work that a
// simulated document cannot show: the focus goes into the dialog and stays there under Tab,
// Escape closes it (unless it asks a question that must be answered), and the focus returns to
// the button that opened it.
//
// Run by e2e/run.mjs; serves e2e/harness with the interface's own development server.
import { fileURLToPath } from 'node:url'
import { createServer } from 'vite'
import { check } from './steps.mjs'

const root = fileURLToPath(new URL('..', import.meta.url))

const where = (page) =>
  page.evaluate(() => {
    const element = document.activeElement
    return { id: element?.id ?? '', inDialog: Boolean(element?.closest('dialog')), open: document.querySelector('dialog')?.open ?? false }
  })

export async function dialogScenario(browser) {
  const server = await createServer({ root, logLevel: 'warn', server: { host: '127.0.0.1', port: 0, strictPort: false } })
  await server.listen()
  const base = `http://127.0.0.1:${server.httpServer.address().port}/e2e/harness/dialog.html`
  const page = await browser.newPage()
  const errors = []
  page.on('pageerror', (error) => errors.push(error.message))
  try {
    await page.goto(base)
    await page.locator('#opener').focus()
    await page.keyboard.press('Enter')
    await page.waitForFunction(() => document.querySelector('dialog')?.open)
    check((await where(page)).inDialog, 'opening the dialog puts the focus inside it')

    const stops = []
    for (let i = 0; i < 8; i++) {
      await page.keyboard.press('Tab')
      stops.push(await where(page))
    }
    check(stops.every((stop) => stop.id !== 'opener' && stop.id !== 'after'), 'Tab never leaves the dialog for the page behind it')
    check(stops.some((stop) => stop.id === 'field') && stops.some((stop) => stop.id === 'ok'), 'Tab goes through the dialog\'s own controls')

    await page.locator('#field').focus()
    await page.keyboard.press('Escape')
    await page.waitForFunction(() => !document.querySelector('dialog')?.open)
    check((await where(page)).id === 'opener', 'Escape closes it and the focus is back on the button that opened it')

    await page.keyboard.press('Enter')
    await page.waitForFunction(() => document.querySelector('dialog')?.open)
    await page.locator('#ok').click()
    await page.waitForFunction(() => !document.querySelector('dialog')?.open)
    check((await where(page)).id === 'opener', 'an action closes it, the focus back on the opener')

    await page.goto(`${base}?dismissible=no`)
    await page.locator('#opener').focus()
    await page.keyboard.press('Enter')
    await page.waitForFunction(() => document.querySelector('dialog')?.open)
    await page.keyboard.press('Escape')
    await page.waitForTimeout(200)
    check((await where(page)).open, 'a question that must be answered stays open on Escape')
    check(errors.length === 0, `no page error (${errors.join('; ')})`)
  } finally {
    await page.close()
    await server.close()
  }
}
