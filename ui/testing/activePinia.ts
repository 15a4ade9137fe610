// A fresh Pinia made active, for code outside the interface's folder (the benchmarks), whose
// imports cannot reach the interface's packages by name.
import { createPinia, setActivePinia, type Pinia } from 'pinia'

export function activateFreshPinia(): Pinia {
  const pinia = createPinia()
  setActivePinia(pinia)
  return pinia
}
