// Browser scenarios in Debian's Chromium, headless: the shell with the keyboard alone, the shared
// dialog frame, the flashcards, the matching, memory, listening and grammar games against the built
// interface (ui/dist), served on a free loopback port; the web build's voices against the
// reference server; two browser profiles sharing an account on the reference server; the web
// build's speaking game with Chromium's fake microphone and a speech service on loopback.
//
// Usage: node e2e/run.mjs [directory for screenshots]
import { existsSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import { chromium } from 'playwright-core'
import { preview } from 'vite'
import { accessScenario } from './access.e2e.mjs'
import { accountScenario } from './account.e2e.mjs'
import { cardsScenario } from './cards.e2e.mjs'
import { dialogScenario } from './dialog.e2e.mjs'
import { grammarScenario } from './grammar.e2e.mjs'
import { linksScenario } from './links.e2e.mjs'
import { listsScenario } from './lists.e2e.mjs'
import { listeningScenario } from './listening.e2e.mjs'
import { memoryScenario } from './memory.e2e.mjs'
import { placementScenario } from './placement.e2e.mjs'
import { verbsScenario } from './verbs.e2e.mjs'
import { writtenScenario } from './written.e2e.mjs'
import { webVoicesScenario } from './webVoices.e2e.mjs'
import { webSpeakingScenario } from './webSpeaking.e2e.mjs'
import { webSiteScenario } from './webSite.e2e.mjs'
import { usageScenario } from './usage.e2e.mjs'

const root = fileURLToPath(new URL('..', import.meta.url))
if (!existsSync(`${root}/dist/index.html`)) {
  console.error('e2e: no build in ui/dist; run `npm run build` first')
  process.exit(1)
}

const server = await preview({ root, logLevel: 'warn', preview: { host: '127.0.0.1', port: 0, strictPort: false, open: false } })
const address = server.httpServer.address()
const base = `http://127.0.0.1:${address.port}/`
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
})
let failed = false
try {
  await accessScenario(browser, base, process.argv[2])
  await dialogScenario(browser)
  await cardsScenario(browser, base, process.argv[2])
  await linksScenario(browser, base, process.argv[2])
  await memoryScenario(browser, base, process.argv[2])
  await listeningScenario(browser, base, process.argv[2])
  await grammarScenario(browser, base, process.argv[2])
  await verbsScenario(browser, base, process.argv[2])
  await writtenScenario(browser, base, process.argv[2])
  await placementScenario(browser, base, process.argv[2])
  await listsScenario(browser, base, process.argv[2])
  await webSiteScenario(browser, process.argv[2])
  await webVoicesScenario(browser)
  await accountScenario(browser)
  await usageScenario(browser)
  await webSpeakingScenario(process.argv[2])
} catch (error) {
  failed = true
  console.error(error)
} finally {
  await browser.close()
  await server.close()
}
process.exit(failed ? 1 : 0)
