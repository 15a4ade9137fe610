// Moving between screens from code that has no router at hand (stores, games, dialogs), and
// opening addresses outside the application.

import type { Router } from 'vue-router'
import { invoke, isNativeHost } from './host'

let activeRouter: Router | null = null

/** Called once by the router factory; every later navigation goes through this router. */
export function setNavigationRouter(router: Router): void {
  activeRouter = router
}

function router(): Router {
  if (!activeRouter) throw new Error('navigation used before the router exists')
  return activeRouter
}

/** Goes to a path, optionally with a query ("/jeux/cartes?revision=jour"). */
export async function navigateTo(path: string): Promise<void> {
  await router().push(path)
}

/** Goes to a path in place of the current history entry. */
export async function replaceWith(path: string): Promise<void> {
  await router().replace(path)
}

/** Opens an address in the system browser; only web addresses, never a local file or scheme. */
export async function openExternal(url: string): Promise<void> {
  let parsed: URL
  try {
    parsed = new URL(url)
  } catch {
    console.warn('[talvino] not an address', url)
    return
  }
  if (parsed.protocol !== 'https:' && parsed.protocol !== 'http:' && parsed.protocol !== 'mailto:') {
    console.warn('[talvino] refused to open', url)
    return
  }
  if (isNativeHost()) {
    try {
      await invoke('plugin:opener|open_url', { url: parsed.href })
    } catch (error) {
      console.warn('[talvino] opener failed', error)
    }
    return
  }
  window.open(parsed.href, '_blank', 'noopener,noreferrer')
}
