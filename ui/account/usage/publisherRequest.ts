// The requests to the publisher's services: form-encoded, no credentials, fifteen seconds at
// most. Only success or failure is read from the reply.

import { runtimeConfig } from '../../shell/runtimeConfig'

export const APP_ID = 'talvino'
const TIME_LIMIT_MS = 15_000

/** True when the service answered with a success status in time. */
export async function postForm(path: string, fields: Readonly<Record<string, string>>, base: string = runtimeConfig.servicesBaseUrl): Promise<boolean> {
  const controller = new AbortController()
  const timer = setTimeout(() => controller.abort(), TIME_LIMIT_MS)
  try {
    const reply = await fetch(new URL(path, base), {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams(fields).toString(),
      credentials: 'omit',
      signal: controller.signal,
    })
    return reply.ok
  } catch {
    return false
  } finally {
    clearTimeout(timer)
  }
}
