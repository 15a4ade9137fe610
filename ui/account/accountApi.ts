// Requests to the account service: the base address, the bearer token (desktop) or the page's
// cookies (web build), JSON bodies, the time-out, the single repeat of a failed GET, and the
// mapping of every failure to one of the account's error codes.

/** Codes the server may send in a failed reply's `statusMessage`. */
export const SERVER_ERROR_CODES = [
  'BAD_CREDENTIALS', 'EMAIL_TAKEN', 'TERMS_REQUIRED', 'BAD_EMAIL', 'WEAK_PASSWORD', 'BAD_RESET_LINK', 'RATE_LIMITED',
  'NOT_LOGGED_IN',
] as const

/** Every code an account operation can fail with; the message is "acc.err." + code. */
export const ACCOUNT_ERROR_CODES = [...SERVER_ERROR_CODES, 'SERVER', 'NETWORK'] as const

export type AccountErrorCode = (typeof ACCOUNT_ERROR_CODES)[number]

export class AccountError extends Error {
  constructor(
    readonly code: AccountErrorCode,
    /** The reply's status; absent when no reply came. */
    readonly status?: number,
  ) {
    super(code)
    this.name = 'AccountError'
  }
}

export const DEFAULT_TIMEOUT_MS = 20_000

// Statuses after which a request without a body is sent once more at once.
const REPEATED_STATUSES = new Set([408, 409, 425, 429, 500, 502, 503, 504])

function isServerCode(value: unknown): value is AccountErrorCode {
  return typeof value === 'string' && (SERVER_ERROR_CODES as readonly string[]).includes(value)
}

/** The account error of a failed reply, from its body's `statusMessage` or its status. */
export function errorOfReply(status: number, statusText: string, body: unknown): AccountError {
  const message = typeof body === 'object' && body !== null ? (body as Record<string, unknown>).statusMessage : undefined
  if (isServerCode(message)) return new AccountError(message, status)
  if (isServerCode(statusText)) return new AccountError(statusText, status)
  return new AccountError(status === 429 ? 'RATE_LIMITED' : 'SERVER', status)
}

export interface ApiOptions {
  /** The server's base address; a trailing slash is ignored. */
  baseUrl: string
  /** "web": the page's own cookies and no token. */
  target: 'desktop' | 'web'
  /** The stored bearer token, if any. */
  token(): string | null
  fetch?: typeof fetch
}

export interface RequestSpec {
  method: 'GET' | 'POST' | 'PUT' | 'DELETE'
  path: string
  body?: unknown
  timeoutMs?: number
}

export type AccountApi = <T = unknown>(spec: RequestSpec) => Promise<T>

export function createAccountApi(options: ApiOptions): AccountApi {
  const base = options.baseUrl.replace(/\/+$/, '')

  async function once(spec: RequestSpec): Promise<{ status: number; statusText: string; ok: boolean; body: unknown }> {
    const headers: Record<string, string> = { accept: 'application/json' }
    if (spec.body !== undefined) headers['content-type'] = 'application/json'
    const token = options.target === 'desktop' ? options.token() : null
    if (token) headers.authorization = `Bearer ${token}`
    const controller = new AbortController()
    const timer = setTimeout(() => controller.abort(), spec.timeoutMs ?? DEFAULT_TIMEOUT_MS)
    try {
      const doFetch = options.fetch ?? globalThis.fetch
      const reply = await doFetch(`${base}${spec.path}`, {
        method: spec.method,
        headers,
        body: spec.body === undefined ? undefined : JSON.stringify(spec.body),
        credentials: options.target === 'web' ? 'include' : 'omit',
        signal: controller.signal,
      })
      let body: unknown = null
      if ((reply.headers.get('content-type') ?? '').includes('json')) {
        try {
          body = await reply.json()
        } catch {
          body = null
        }
      }
      return { status: reply.status, statusText: reply.statusText, ok: reply.status < 400 || reply.status > 599, body }
    } catch {
      // No reply: refused, unreachable, timed out.
      throw new AccountError('NETWORK')
    } finally {
      clearTimeout(timer)
    }
  }

  return async <T>(spec: RequestSpec): Promise<T> => {
    let reply = await once(spec)
    if (!reply.ok && spec.method === 'GET' && REPEATED_STATUSES.has(reply.status)) reply = await once(spec)
    if (!reply.ok) throw errorOfReply(reply.status, reply.statusText, reply.body)
    return reply.body as T
  }
}
