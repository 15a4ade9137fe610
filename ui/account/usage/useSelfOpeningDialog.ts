// A dialog that opens by itself a moment after start-up and after every navigation, when its
// condition holds and no other dialog is on screen. Leaving the screen before the moment comes
// cancels it.

import { onBeforeUnmount, watch } from 'vue'
import { useRoute } from 'vue-router'
import { claimDialog } from '../../shell/dialogs'

export function useSelfOpeningDialog(id: string, delayMs: number, shouldOpen: (path: string) => boolean, open: () => void): void {
  const route = useRoute()
  let timer: ReturnType<typeof setTimeout> | undefined

  function restart(): void {
    clearTimeout(timer)
    timer = setTimeout(() => {
      if (shouldOpen(route.path) && claimDialog(id)) open()
    }, delayMs)
  }

  watch(() => route.path, restart, { immediate: true })
  onBeforeUnmount(() => clearTimeout(timer))
}
