// Dialogs that open on their own (usage consent, review prompt) take turns: one on screen at a
// time. Each claims the screen before showing and gives it back when closed.

import { readonly, ref } from 'vue'

const shown = ref<string | null>(null)

/** The dialog on screen, or null. */
export const shownDialog = readonly(shown)

/** Whether any dialog is on screen. */
export function isDialogShown(): boolean {
  return shown.value !== null
}

/** Claims the screen for a dialog; false when another dialog has it. */
export function claimDialog(id: string): boolean {
  if (shown.value !== null && shown.value !== id) return false
  shown.value = id
  return true
}

/** Gives the screen back; only the dialog holding it can. */
export function releaseDialog(id: string): void {
  if (shown.value === id) shown.value = null
}
