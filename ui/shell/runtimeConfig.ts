// The public configuration the build embeds in the host page as a JSON script element.

export interface RuntimeConfig {
  /** "desktop" inside the application, "web" when served as a web site. */
  target: 'desktop' | 'web'
  /** Base address of the web application's server, which also serves the account API. */
  webUrl: string
  /** Base address of the publisher's services (usage reporting, reviews). */
  servicesBaseUrl: string
  /** The application version shown to the learner. */
  appVersion: string
}

export const RUNTIME_CONFIG_ELEMENT_ID = 'talvino-config'

// What a page without the element (a unit test, a hand-made page) runs with: the development
// servers on this computer.
export const DEVELOPMENT_CONFIG: RuntimeConfig = {
  target: 'desktop',
  webUrl: 'http://127.0.0.1:8787',
  servicesBaseUrl: 'http://127.0.0.1:8787',
  appVersion: '2.3.4',
}

/** The origin of the page, when it has one a request can go to. */
function pageOrigin(doc: Document): string | null {
  const origin = doc.defaultView?.location?.origin
  return origin && origin !== 'null' ? origin : null
}

export function readRuntimeConfig(doc: Document | undefined): RuntimeConfig {
  const text = doc?.getElementById(RUNTIME_CONFIG_ELEMENT_ID)?.textContent
  if (!doc || !text) return { ...DEVELOPMENT_CONFIG }
  try {
    const parsed = JSON.parse(text) as Partial<RuntimeConfig>
    const target = parsed.target === 'web' ? 'web' : 'desktop'
    // The web site's server is the one that served the page: its own origin is its account
    // address, and the services' address when the build names none.
    const own = target === 'web' ? pageOrigin(doc) : null
    const address = (value: unknown, fallback: string) =>
      typeof value === 'string' && value !== '' ? value : (own ?? fallback)
    return {
      target,
      webUrl: own ?? address(parsed.webUrl, DEVELOPMENT_CONFIG.webUrl),
      servicesBaseUrl: address(parsed.servicesBaseUrl, DEVELOPMENT_CONFIG.servicesBaseUrl),
      appVersion: typeof parsed.appVersion === 'string' ? parsed.appVersion : DEVELOPMENT_CONFIG.appVersion,
    }
  } catch (error) {
    console.error('[talvino] unreadable runtime configuration', error)
    return { ...DEVELOPMENT_CONFIG }
  }
}

export const runtimeConfig: RuntimeConfig = readRuntimeConfig(typeof document === 'undefined' ? undefined : document)
