// Steps the browser scenarios share.

import { spawn } from 'node:child_process'
import { randomUUID } from 'node:crypto'
import { readFileSync } from 'node:fs'

/**
 * Starts the reference server on a port of its own; once it listens, resolves with the process,
 * its origin ("http://127.0.0.1:PORT") and its base address (the origin and "/").
 */
export function startReferenceServer(program, args) {
  const server = spawn(program, args, { stdio: ['ignore', 'ignore', 'pipe'] })
  return new Promise((resolve, reject) => {
    let said = ''
    server.stderr.on('data', (chunk) => {
      said += chunk
      const port = /listening on 127\.0\.0\.1:(\d+)/.exec(said)
      if (port) resolve({ server, origin: `http://127.0.0.1:${port[1]}`, base: `http://127.0.0.1:${port[1]}/` })
    })
    server.on('exit', (code) => reject(new Error(`the server stopped (${code}): ${said}`)))
  })
}

/** The version of the terms the interface asks a new account to accept. */
const termsVersion = () => /LEGAL_UPDATED = '([^']+)'/.exec(readFileSync(new URL('../shell/legal/index.ts', import.meta.url), 'utf8'))[1]

/**
 * Registers a new account through the server at `base`; the session cookie lands in the page's
 * own browser profile.
 */
export async function registerInPage(page, base, name, locale) {
  const registered = await page.request.post(`${base}api/auth/register`, {
    data: { email: `${name}-${Date.now()}@example.org`, password: 'a long enough password', locale, acceptTerms: true, termsVersion: termsVersion() },
  })
  check(registered.ok(), `the learner registers (${registered.status()} ${await registered.text()})`)
}

export function check(condition, message) {
  if (!condition) throw new Error(`check failed: ${message}`)
  console.log(`ok - ${message}`)
}

/** Starts from an empty store as a learner of `target` who speaks `native`, on the given screen.
 * The learner has already answered the usage question, so its dialog does not cover the screen.
 * The store is set by an init script, before any of the page's own scripts run, once per call: an
 * open page of a signed-in learner synchronises as it starts, and could otherwise write the
 * account's settings back after they were cleared. */
export async function openAsLearner(page, base, { native, target }, route) {
  await page.addInitScript(
    ([origin, native, target, call]) => {
      if (location.origin !== origin) return
      const done = JSON.parse(sessionStorage.getItem('e2e.openAsLearner') ?? '[]')
      if (done.includes(call)) return
      sessionStorage.setItem('e2e.openAsLearner', JSON.stringify([...done, call]))
      localStorage.clear()
      localStorage.setItem('talvino.native', native)
      localStorage.setItem('talvino.target', target)
      localStorage.setItem('talvino.usage', 'no')
    },
    [new URL(base).origin, native, target, randomUUID()],
  )
  // A page already showing `base` only moves to the route; the reload starts it afresh.
  await page.goto(`${base}#${route}`)
  await page.reload()
  // The screen's heading shows once the splash has gone and the screen's code has loaded; on a
  // busy machine that can take a while, and the scenario's own waits then time only the screen.
  await page.locator('h1').first().waitFor({ timeout: 120_000 })
  await page.locator('[data-test="splash"]').waitFor({ state: 'detached', timeout: 120_000 })
}
