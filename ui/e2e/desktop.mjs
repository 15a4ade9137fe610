// Driving the desktop program in tests: a display of its own, an isolated home, the learner's
// real key presses, and its page read through WebKit's remote inspector (the web view offers it
// when the program runs with WEBKIT_INSPECTOR_HTTP_SERVER set; the program itself is unchanged).
import { spawn, spawnSync } from 'node:child_process'
import { createServer } from 'node:net'
import { join } from 'node:path'
import { check } from './steps.mjs'

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

export async function until(what, probe, timeoutMs) {
  const end = Date.now() + timeoutMs
  for (;;) {
    const value = await probe()
    if (value) return value
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`)
    await sleep(200)
  }
}

export function freePort() {
  return new Promise((resolve) => {
    const server = createServer()
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address()
      server.close(() => resolve(port))
    })
  })
}

/** Environment of every process of the run: its own home, data, runtime directory and display. */
export function environment(home, extra = {}) {
  return {
    PATH: process.env.PATH,
    HOME: home,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    XDG_RUNTIME_DIR: join(home, 'runtime'),
    LANG: 'C.UTF-8',
    ...extra,
  }
}

/** An X display of this run. */
export function startDisplay() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp'], { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] })
  return new Promise((resolve, reject) => {
    let text = ''
    server.stdio[3].on('data', (chunk) => {
      text += chunk
      if (text.includes('\n')) resolve({ server, display: `:${text.trim()}` })
    })
    server.on('exit', (code) => reject(new Error(`Xvfb stopped (${code})`)))
  })
}

/** The page of the program's web view, reached through WebKit's remote inspector. */
export class InspectedPage {
  static async open(port) {
    const listing = await until(
      'the remote inspector',
      async () => {
        try {
          const html = await (await fetch(`http://127.0.0.1:${port}/`)).text()
          return /\/socket\/\d+\/\d+\/WebPage/.exec(html)?.[0]
        } catch {
          return null
        }
      },
      30000,
    )
    const page = new InspectedPage(new WebSocket(`ws://127.0.0.1:${port}${listing}`))
    await new Promise((resolve, reject) => {
      page.socket.onopen = resolve
      page.socket.onerror = () => reject(new Error('the remote inspector refused the connection'))
    })
    return page
  }

  constructor(socket) {
    this.socket = socket
    this.target = null
    this.next = 1
    this.pending = new Map()
    socket.onmessage = (event) => {
      const message = JSON.parse(event.data)
      if (message.method === 'Target.targetCreated') this.target = message.params.targetInfo.targetId
      if (message.method !== 'Target.dispatchMessageFromTarget') return
      const inner = JSON.parse(message.params.message)
      this.pending.get(inner.id)?.(inner)
      this.pending.delete(inner.id)
    }
  }

  /** The value of a synchronous expression in the page, or undefined while the page reloads. */
  async evaluate(expression) {
    await until('the page target', () => this.target, 30000)
    const id = this.next++
    const answer = new Promise((resolve) => {
      this.pending.set(id, resolve)
      setTimeout(() => resolve(null), 5000)
    })
    const message = { id, method: 'Runtime.evaluate', params: { expression, returnByValue: true } }
    this.socket.send(JSON.stringify({ id, method: 'Target.sendMessageToTarget', params: { targetId: this.target, message: JSON.stringify(message) } }))
    const reply = await answer
    if (!reply || reply.error || reply.result?.wasThrown) return undefined
    return reply.result?.result?.value
  }

  close() {
    this.socket.close()
  }
}

/** A real key press in the program's window. */
export function pressKey(display, key) {
  const env = { ...process.env, DISPLAY: display }
  const window = spawnSync('xdotool', ['search', '--sync', '--onlyvisible', '--name', 'Talvino'], { env, encoding: 'utf8', timeout: 20000 }).stdout.trim().split('\n')[0]
  check(Boolean(window), 'the program window is on the display')
  // Through the X test extension to the focused window, as a keyboard would: events sent to a
  // window directly are marked synthetic, and toolkits may drop them.
  spawnSync('xdotool', ['windowfocus', '--sync', window], { env })
  check(spawnSync('xdotool', ['key', key], { env }).status === 0, `key ${key} pressed`)
}
