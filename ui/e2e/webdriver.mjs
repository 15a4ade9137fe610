// A W3C WebDriver client over plain HTTP, enough to drive the desktop program through
// WebKitGTK's WebKitWebDriver: one session, scripts, key presses, screenshots, the window's size.
import { spawn } from 'node:child_process'
import { sleep, until } from './desktop.mjs'

export const Key = {
  Tab: '\uE004',
  Enter: '\uE007',
  Shift: '\uE008',
  Escape: '\uE00C',
  Space: '\uE00D',
  ArrowLeft: '\uE012',
  ArrowUp: '\uE013',
  ArrowRight: '\uE014',
  ArrowDown: '\uE015',
}

/** WebKitWebDriver on `port`, its output (and the driven program's) gathered in `output()`. */
export async function startDriver(port, env) {
  const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], { env, stdio: ['ignore', 'pipe', 'pipe'] })
  let said = ''
  driver.stdout.on('data', (chunk) => (said += chunk))
  driver.stderr.on('data', (chunk) => (said += chunk))
  await until(
    'WebKitWebDriver',
    async () => {
      try {
        return (await fetch(`http://127.0.0.1:${port}/status`)).ok
      } catch {
        return false
      }
    },
    20000,
  )
  return { process: driver, output: () => said }
}

export class Session {
  /** A session driving `binary`, started with --automation (WebKitWebDriver 2.50 starts it
   * with no argument at all unless told). */
  static async start(port, binary) {
    const base = `http://127.0.0.1:${port}`
    const reply = await request('POST', `${base}/session`, {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: ['--automation'] } } },
    })
    return new Session(`${base}/session/${reply.sessionId}`)
  }

  constructor(url) {
    this.url = url
  }

  command(method, path, body) {
    return request(method, `${this.url}${path}`, body)
  }

  /** The value of `script` (a function body) run in the page with `args`. */
  execute(script, ...args) {
    return this.command('POST', '/execute/sync', { script, args })
  }

  /** Waits until `script` returns a true value, and returns it. */
  async waitFor(what, script, timeoutMs = 15000, ...args) {
    return until(
      what,
      async () => {
        try {
          return await this.execute(script, ...args)
        } catch {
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

  async screenshot() {
    return Buffer.from(await this.command('GET', '/screenshot'), 'base64')
  }

  setWindowSize(width, height) {
    return this.command('POST', '/window/rect', { width, height })
  }

  refresh() {
    return this.command('POST', '/refresh', {})
  }

  async end() {
    try {
      await this.command('DELETE', '')
    } catch {
      // the program is already gone
    }
  }
}

async function request(method, url, body) {
  const response = await fetch(url, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  })
  const text = await response.text()
  const reply = text ? JSON.parse(text) : {}
  if (!response.ok) throw new Error(`WebDriver ${method} ${url}: ${reply.value?.error ?? response.status}: ${reply.value?.message ?? text}`)
  return reply.value
}

export { sleep }
