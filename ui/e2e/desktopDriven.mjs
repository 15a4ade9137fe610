// Steps of the WebDriver suite on the desktop program: reaching screens, the learner's keys on a
// focused control, screenshots, and what the page is asked to record (page errors, speech).
import { mkdirSync, writeFileSync } from 'node:fs'
import { join } from 'node:path'
import { sleep } from './desktop.mjs'
import { check } from './steps.mjs'
import { Key } from './webdriver.mjs'

// In the page: the route shown, once the splash is gone and the screen has its content.
const SHOWN = `
  const splash = [...document.querySelectorAll('[role="status"]')].some((e) => e.classList.contains('fixed') && e.textContent.includes('Talvino'))
  const main = document.querySelector('main')
  if (splash || !main || main.textContent.trim() === '') return null
  return location.hash.replace(/^#/, '').split('?')[0] || '/'`

const SHOWN_AT = `${SHOWN.replace('return location', 'const at = location')}; return at === arguments[0] ? at : null`

// In the page, once per document: page errors and unhandled rejections gathered in
// window.__pageErrors, and what the system voice is asked to say recorded in window.__spoken
// instead of played (the voice's text is what the dictation expects).
const RECORDERS = `
  if (window.__pageErrors) return false
  window.__pageErrors = []
  addEventListener('error', (event) => window.__pageErrors.push(String(event.message)))
  addEventListener('unhandledrejection', (event) => window.__pageErrors.push('unhandled rejection: ' + String(event.reason?.message ?? event.reason)))
  window.__spoken = []
  const say = (utterance) => {
    window.__spoken.push(utterance.text)
    setTimeout(() => {
      utterance.onend?.(new Event('end'))
      utterance.dispatchEvent?.(new Event('end'))
    }, 10)
  }
  if (window.speechSynthesis && window.SpeechSynthesisUtterance) {
    // On the prototype: WebKit may collect the speechSynthesis wrapper between uses (the page
    // holds no reference to it) and hand out a new one without a property set on the old one.
    Object.getPrototypeOf(window.speechSynthesis).speak = say
  } else {
    window.SpeechSynthesisUtterance = class extends EventTarget {
      constructor(text) {
        super()
        this.text = text
      }
    }
    window.speechSynthesis = { speak: say, cancel() {}, getVoices: () => [], addEventListener() {} }
  }
  return true`

/** The driven program: its session, its display and where its screenshots go. */
export class Driven {
  constructor(session, shots, checked) {
    this.session = session
    this.shots = shots
    this.checked = checked
    this.shotCount = 0
  }

  async installRecorders() {
    await this.session.execute(RECORDERS)
  }

  pageErrors() {
    return this.session.execute('return window.__pageErrors ?? []')
  }

  spoken() {
    return this.session.execute('return window.__spoken ?? []')
  }

  async shoot(size, name) {
    mkdirSync(join(this.shots, size), { recursive: true })
    // Focus rings and hover states left by the last step are part of what is checked; the
    // transitions of the screen's entrance are not, so they are let end first.
    await sleep(350)
    writeFileSync(join(this.shots, size, `${name}.png`), await this.session.screenshot())
    this.shotCount++
  }

  /** Runs `script` (a function body) in the page. */
  run(script, ...args) {
    return this.session.execute(script, ...args)
  }

  waitFor(what, script, timeoutMs, ...args) {
    return this.session.waitFor(what, script, timeoutMs, ...args)
  }

  text(selector) {
    return this.run('return document.querySelector(arguments[0])?.innerText.trim() ?? null', selector)
  }

  exists(selector) {
    return this.run('return document.querySelector(arguments[0]) !== null', selector)
  }

  waitForElement(selector, timeoutMs = 20000) {
    return this.waitFor(selector, 'return document.querySelector(arguments[0]) !== null', timeoutMs, selector)
  }

  /** Presses Tab until the element matching `selector` has the focus. */
  async tabTo(selector, limit = 80) {
    for (let i = 0; i < limit; i++) {
      if (await this.run('return document.activeElement?.matches(arguments[0]) ?? false', selector)) return
      await this.session.press(Key.Tab)
    }
    throw new Error(`check failed: ${selector} is not reachable with Tab`)
  }

  /** Puts the focus on the control matching `selector` and presses Enter on it, as a learner
   * who has tabbed there would. */
  async activate(selector) {
    await this.waitForElement(selector)
    await this.run('document.querySelector(arguments[0]).focus()', selector)
    await this.session.press(Key.Enter)
  }

  /** Types `text` into the field matching `selector`, with real key presses, then presses Enter. */
  async answer(selector, text) {
    await this.waitForElement(selector)
    await this.run('const field = document.querySelector(arguments[0]); field.focus(); field.select?.()', selector)
    await this.session.press(text)
    await this.session.press(Key.Enter)
  }

  press(keys, modifier) {
    return this.session.press(keys, modifier)
  }

  /** The screen at `path`, reached with the keyboard through its sidebar link. */
  async openFromSidebar(path) {
    await this.tabTo(`aside nav a[href="#${path}"]`)
    await this.session.press(Key.Enter)
    return this.waitFor(`the screen ${path}`, SHOWN_AT, 30000, path)
  }

  /** The screen at `path` (with its query, if any), reached through the address. */
  async open(path) {
    await this.run('location.hash = arguments[0]', path)
    return this.waitFor(`the screen ${path}`, SHOWN_AT, 30000, path.split('?')[0])
  }

  waitForScreen(timeoutMs = 60000) {
    return this.waitFor('a screen', SHOWN, timeoutMs)
  }

  /** Waits for the game's result card and returns its text. */
  async result(game) {
    const text = await this.waitFor(`the result card of ${game}`, 'return document.querySelector(\'[data-test="result"]\')?.innerText', 30000)
    return text.replace(/\s+/g, ' ')
  }

  /** The last session of the progress store. */
  lastSession() {
    return this.run("return JSON.parse(localStorage.getItem('talvino.progress') ?? '{}').sessions?.[0] ?? null")
  }

  async checkSession(game, total) {
    const session = await this.lastSession()
    this.checked(session?.game === game && session.total === total, `the ${game} session is in the progress store (${JSON.stringify(session)})`)
  }
}

export { check }
