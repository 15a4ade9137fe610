// A failure that leaves no usable interface replaces everything with the error screen: the
// start-up failing, a screen's code or content that cannot be loaded (a missing chunk, an
// inconsistent row of a theme file), or any error escaping a screen after start-up. An unmatched
// address shows the not-found screen through its own route instead.

import { readonly, ref, type App, type Plugin } from 'vue'
import type { Router } from 'vue-router'

const status = ref<number | null>(null)

/** The status of the fatal error shown, or null while the interface works. */
export const fatalStatus = readonly(status)

export function reportFatal(code: number, error?: unknown): void {
  if (error !== undefined) console.error('[talvino] fatal error', error)
  status.value = code
}

/** Sends every error that escapes the application or its router to the error screen; without
 * this, a screen failing to load leaves an empty page. */
export function fatalErrorHandlers(router: Router): Plugin {
  return {
    install(app: App) {
      app.config.errorHandler = (error) => reportFatal(500, error)
      router.onError((error) => reportFatal(500, error))
    },
  }
}
