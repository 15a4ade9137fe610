// The review prompt's state: whether it is shown, and what the learner decided about reviews
// (stored, and synchronised with the account).

import { defineStore } from 'pinia'
import { computed, ref } from 'vue'
import { KEYS } from '../../shell/keys'
import { usePersisted } from '../../shell/persisted'
import { readReviewState, type ReviewState, type ReviewStateName } from './reviewRules'

export const useReviewDialog = defineStore('reviewDialog', () => {
  // Absent until the learner decides something.
  const stored = usePersisted<string | null>(KEYS.review, null)
  const isOpen = ref(false)
  const state = computed<ReviewState | null>(() => readReviewState(stored.value))

  function open(): void {
    isOpen.value = true
  }

  function close(): void {
    isOpen.value = false
  }

  function remember(name: ReviewStateName): void {
    stored.value = JSON.stringify({ state: name, at: Date.now() })
  }

  return { isOpen, state, open, close, remember }
})
