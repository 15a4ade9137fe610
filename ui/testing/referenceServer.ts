// The reference server, started on a free loopback port with a fresh data directory, for tests
// that talk to the account service. Its program comes from TALVINO_SERVER_BIN, else the default
// build directory.
import { spawn, type ChildProcess } from 'node:child_process'
import { existsSync, mkdtempSync, rmSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join, resolve } from 'node:path'
import { afterAll, beforeAll, vi } from 'vitest'
import { runtimeConfig } from '../shell/runtimeConfig'

export interface ReferenceServer {
  url: string
  dataDir: string
  stop(): Promise<void>
}

export function referenceServerProgram(): string {
  // Tests run from ui/; in a page-like test environment the module's own address is not a file.
  return process.env.TALVINO_SERVER_BIN ?? resolve(process.cwd(), '../build/server/talvino-server')
}

export async function startReferenceServer(): Promise<ReferenceServer> {
  const program = referenceServerProgram()
  if (!existsSync(program)) throw new Error(`reference server not built: ${program} (make build, or set TALVINO_SERVER_BIN)`)
  const dataDir = mkdtempSync(join(tmpdir(), 'talvino-account-'))
  // The test page's own origin may call the account API across origins, as the desktop page does.
  const origins = typeof location === 'undefined' ? [] : ['--allow-origins', location.origin]
  const child: ChildProcess = spawn(program, ['--listen', '127.0.0.1:0', '--data', dataDir, ...origins], { stdio: ['ignore', 'ignore', 'pipe'] })
  const url = await new Promise<string>((resolve, reject) => {
    let seen = ''
    const timer = setTimeout(() => reject(new Error(`reference server did not start: ${seen}`)), 15_000)
    child.stderr?.on('data', (chunk: Buffer) => {
      seen += chunk.toString()
      const match = /listening on ([\d.]+):(\d+)/.exec(seen)
      if (match) {
        clearTimeout(timer)
        resolve(`http://${match[1]}:${match[2]}`)
      }
    })
    child.on('exit', (code) => {
      clearTimeout(timer)
      reject(new Error(`reference server exited with ${code}: ${seen}`))
    })
  })
  return {
    url,
    dataDir,
    stop: () =>
      new Promise<void>((resolve) => {
        child.once('exit', () => {
          rmSync(dataDir, { recursive: true, force: true })
          resolve()
        })
        child.kill('SIGTERM')
      }),
  }
}

/**
 * For a test file that talks to the account service: the reference server runs for the whole
 * file with the account service pointed at it; each test registers its own address.
 */
export function useReferenceServer(prefix: string) {
  let server: ReferenceServer | undefined
  let count = 0
  const webUrl = runtimeConfig.webUrl
  beforeAll(async () => {
    server = await startReferenceServer()
    runtimeConfig.webUrl = server.url
  }, 30_000)
  afterAll(async () => {
    runtimeConfig.webUrl = webUrl
    await server?.stop()
  })
  return {
    password: 'correct-horse-9',
    freshEmail: () => `${prefix}${++count}-${Date.now()}@example.com`,
    /** Records each request the page sends, as "METHOD /path", and lets it through. */
    spyRequests(): string[] {
      const sent: string[] = []
      const realFetch = globalThis.fetch
      vi.spyOn(globalThis, 'fetch').mockImplementation((input, init) => {
        sent.push(`${init?.method ?? 'GET'} ${String(input).replace(server?.url ?? '', '')}`)
        return realFetch(input, init)
      })
      return sent
    },
  }
}
