// A W3C WebDriver client over plain HTTP, enough to drive the desktop program through
// WebKitGTK's WebKitWebDriver: one session, scripts, key presses, clicks, typing into fields,
// screenshots, the window's size. Every call is bounded: a driver or a web view that stops
// answering fails the run instead of hanging it.
import { spawn } from 'node:child_process'
import { readdirSync, readFileSync } from 'node:fs'
import { sleep, until } from './desktop.mjs'

export const Key = {
  Backspace: '\uE003',
  Tab: '\uE004',
  Enter: '\uE007',
  Shift: '\uE008',
  Control: '\uE009',
  Escape: '\uE00C',
  Space: '\uE00D',
  End: '\uE010',
  Home: '\uE011',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
}

// The longest any single command may take. Generous: on a busy two-core machine a page with
// a heavy screen can take seconds to answer, but never a minute.
const COMMAND_TIMEOUT_MS = 60_000
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf'

// A colour animation is drawn by the page itself at every frame (unlike a transform or an
// opacity, which the compositor may run alone), so each frame is a rendering update.
const TICKER_ON = `
  if (document.getElementById('webdriver-frame-ticker')) return
  const speck = document.createElement('div')
  speck.id = 'webdriver-frame-ticker'
  speck.setAttribute('aria-hidden', 'true')
  speck.style.cssText = 'position:fixed;right:0;bottom:0;width:1px;height:1px;pointer-events:none;z-index:2147483647'
  document.documentElement.append(speck)
  speck.animate([{ backgroundColor: 'rgba(0,0,0,0)' }, { backgroundColor: 'rgba(0,0,0,0.01)' }], { duration: 200, iterations: Infinity, direction: 'alternate' })`
const TICKER_OFF = "document.getElementById('webdriver-frame-ticker')?.remove()"

/** WebKitWebDriver on `port`, its output (and the driven program's) gathered in `output()`. */
export async function startDriver(port, env) {
  const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: ['ignore', 'pipe', 'pipe'] })
  let said = ''
  driver.stdout.on('data', (chunk) => (said += chunk))
  driver.stderr.on('data', (chunk) => (said += chunk))
  await until(
    'WebKitWebDriver',
    async () => {
      if (driver.exitCode !== null) throw new Error(`WebKitWebDriver stopped: ${said}`)
      try {
        return (await fetch(`http://127.0.0.1:${port}/status`, { signal: AbortSignal.timeout(5000) })).ok
      } catch {
        return false
      }
    },
    30000,
  )
  return { process: driver, output: () => said }
}

/** The processes started under `pid` (the program WebKitWebDriver started, its web processes), so
 * that they are ended by their ids even when the driver could not end them itself. */
export function descendants(pid) {
  const parents = new Map()
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue
    try {
      // The parent's id is the second field after the command's name, which ends with ")".
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8')
      parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]))
    } catch {
      // gone meanwhile
    }
  }
  const found = []
  const walk = (parent) => {
    for (const [child, of] of parents) {
      if (of === parent) {
        found.push(child)
        walk(child)
      }
    }
  }
  walk(pid)
  return found
}

export class Session {
  /** A session driving `binary`, started with --automation (WebKitWebDriver 2.50 starts it
   * with no argument at all unless told). */
  static async start(port, binary) {
    const base = `http://127.0.0.1:${port}`
    const reply = await request('POST', `${base}/session`, {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
    }, 120_000)
    return new Session(`${base}/session/${reply.sessionId}`)
  }

  constructor(url) {
    this.url = url
  }

  command(method, path, body, timeoutMs = COMMAND_TIMEOUT_MS) {
    return request(method, `${this.url}${path}`, body, timeoutMs)
  }

  /** The value of `script` (a function body) run in the page with `args`. */
  execute(script, ...args) {
    return this.command('POST', '/execute/sync', { script, args })
  }

  /** Waits until `script` returns a true value, and returns it. */
  async waitFor(what, script, timeoutMs = 20000, ...args) {
    return until(
      what,
      async () => {
        try {
          return await this.execute(script, ...args)
        } catch (error) {
          if (error.name === 'TimeoutError') throw error
          return null // the page is between two documents
        }
      },
      timeoutMs,
    )
  }

  /** Presses and releases `keys` in order, holding `modifier` when given (real key events). */
  async press(keys, modifier) {
    const actions = []
    if (modifier) actions.push({ type: 'keyDown', value: modifier })
    for (const key of [...keys]) actions.push({ type: 'keyDown', value: key }, { type: 'keyUp', value: key })
    if (modifier) actions.push({ type: 'keyUp', value: modifier })
    await this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] })
    await this.command('DELETE', '/actions')
  }

  /** The element matching `selector`, waited for. */
  async element(selector, timeoutMs = 20000) {
    return until(
      selector,
      async () => {
        try {
          return (await this.command('POST', '/element', { using: 'css selector', value: selector }))[ELEMENT]
        } catch (error) {
          if (error.name === 'TimeoutError') throw error
          return null
        }
      },
      timeoutMs,
    )
  }

  /** A real pointer click in the middle of the element matching `selector`. */
  async click(selector) {
    const id = await this.element(selector)
    await this.command('POST', `/element/${id}/click`, {})
  }

  /** Empties the field matching `selector`. */
  async clear(selector) {
    const id = await this.element(selector)
    await this.command('POST', `/element/${id}/clear`, {})
  }

  /** Types `text` into the element matching `selector` (for a file field: chooses that file). */
  async type(selector, text) {
    const id = await this.element(selector)
    await this.command('POST', `/element/${id}/value`, { text })
  }

  /** The window's content as a PNG image. WebKitWebDriver (WebKitGTK 2.50) answers once the
   * page has drawn its next frame, and a page where nothing changes (a flashcard lying still)
   * draws none: the answer would never come. While the screenshot is taken, a speck in the
   * window's corner changes its colour at every frame (invisibly: 1 % opacity), so that a next
   * frame always comes. */
  async screenshot() {
    await this.execute(TICKER_ON)
    try {
      return Buffer.from(await this.command('GET', '/screenshot', undefined, 45_000), 'base64')
    } finally {
      await this.execute(TICKER_OFF)
    }
  }

  setWindowSize(width, height) {
    return this.command('POST', '/window/rect', { width, height })
  }

  refresh() {
    return this.command('POST', '/refresh', {}, 120_000)
  }

  async end() {
    try {
      await this.command('DELETE', '', undefined, 20_000)
    } catch {
      // the program is already gone, or no longer answers: its process is ended by the caller
    }
  }
}

async function request(method, url, body, timeoutMs) {
  let response
  try {
    response = await fetch(url, {
      method,
      headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    })
  } catch (error) {
    if (error.name !== 'TimeoutError') throw error
    const late = new Error(`WebDriver ${method} ${url}: no answer within ${timeoutMs / 1000} s`)
    late.name = 'TimeoutError'
    throw late
  }
  const text = await response.text()
  const reply = text ? JSON.parse(text) : {}
  if (!response.ok) throw new Error(`WebDriver ${method} ${url}: ${reply.value?.error ?? response.status}: ${reply.value?.message ?? text}`)
  return reply.value
}

export { sleep }
