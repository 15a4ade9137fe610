// A failure that leaves no usable interface (the start-up failing) replaces everything with the
// error screen; an unmatched address does the same through its route.

import { readonly, ref } from 'vue'

const status = ref<number | null>(null)

/** The status of the fatal error shown, or null while the interface works. */
export const fatalStatus = readonly(status)

export function reportFatal(code: number, error?: unknown): void {
  if (error !== undefined) console.error('[talvino] fatal error', error)
  status.value = code
}
