// Screens name the window after themselves; the home and account screens keep "Talvino".

import { onBeforeUnmount, watchEffect } from 'vue'

export const DEFAULT_TITLE = 'Talvino'

/** Keeps the window title on `title()` while the calling screen is shown. */
export function usePageTitle(title: () => string): void {
  const stop = watchEffect(() => {
    document.title = title()
  })
  onBeforeUnmount(() => {
    stop()
    document.title = DEFAULT_TITLE
  })
}
