// Test set-up shared by the suites that use stores: every test starts with an empty key-value
// store and a Pinia of its own, disposed after the test so no watcher outlives it.
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach } from 'vitest'

/** Registers the hooks; returns a getter for the current test's Pinia. */
export function useFreshStores(): () => Pinia {
  let pinia: Pinia
  beforeEach(() => {
    localStorage.clear()
    pinia = createPinia()
    setActivePinia(pinia)
  })
  afterEach(() => {
    disposePinia(pinia)
  })
  return () => pinia
}
