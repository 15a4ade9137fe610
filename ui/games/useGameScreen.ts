// What every game screen does the same way: its keys are read anywhere on the screen, a control
// clicked with the mouse gives them back, the voice stops and timers are cancelled when the
// screen is left, and a change of the address query reaches the game (the router keeps the
// screen when only the query changes, as when the sidebar's link drops "?revision=jour").

import { onBeforeUnmount, onMounted, watch } from 'vue'
import { useRoute, type LocationQuery } from 'vue-router'
import { useVoicePlayer } from '../speech/voicePlayer'

const TEXT_FIELD = 'input, textarea, select, [contenteditable=""], [contenteditable="true"]'
const CONTROL = 'button, a[href], [role="button"], summary'
/** Marks a control that handles keys itself (a list it opened, say) and keeps its focus. */
const KEEPS_KEYS = '[data-keeps-keys]'

export interface GameScreenOptions {
  /** Handles a key meant for the game; returns true when it used it, which suppresses the key's
   * default action (scrolling on Space, say). */
  onKey?: (event: KeyboardEvent) => boolean
  /** Keys a focused text field hands to the game (Enter to check a written answer); a field
   * keeps every other key. */
  keysFromFields?: readonly string[]
  /** Called at once and whenever the address query changes while the screen stays. */
  onQuery?: (query: LocationQuery) => void
}

/** Whether a key press belongs to the game rather than to the element that has the focus. */
export function isGameKey(event: KeyboardEvent, keysFromFields: readonly string[] = []): boolean {
  if (event.defaultPrevented || event.ctrlKey || event.metaKey || event.altKey) return false
  // A key that ends a dead-key sequence or an input method's composition belongs to the field.
  if (event.isComposing || event.keyCode === 229) return false
  const target = event.target instanceof Element ? event.target : null
  if (target?.closest(TEXT_FIELD)) return keysFromFields.includes(event.key)
  // A control reached with Tab keeps its own Space and Enter.
  if ((event.key === ' ' || event.key === 'Enter') && target?.closest(`${CONTROL}, ${KEEPS_KEYS}`)) return false
  return true
}

// A mouse click leaves the focus on the control clicked; Space or Enter would then press it
// again instead of acting in the game. A click from the keyboard (detail 0) keeps the focus
// where the learner put it.
function giveKeysBack(event: MouseEvent): void {
  if (event.detail === 0) return
  const target = event.target instanceof Element ? event.target : null
  const control = target?.closest(CONTROL)
  if (!control || control.closest(KEEPS_KEYS)) return
  const active = document.activeElement
  if (active instanceof HTMLElement && active !== document.body && !active.matches(TEXT_FIELD)) active.blur()
}

export function useGameScreen(options: GameScreenOptions = {}) {
  const route = useRoute()
  const voice = useVoicePlayer()
  const timers = new Set<ReturnType<typeof setTimeout>>()

  function onKeydown(event: KeyboardEvent): void {
    if (!options.onKey || !isGameKey(event, options.keysFromFields)) return
    if (options.onKey(event)) event.preventDefault()
  }

  /** Runs `action` after `ms` unless the screen is left first. */
  function later(ms: number, action: () => void): void {
    const timer = setTimeout(() => {
      timers.delete(timer)
      action()
    }, ms)
    timers.add(timer)
  }

  function cancelTimers(): void {
    for (const timer of timers) clearTimeout(timer)
    timers.clear()
  }

  if (options.onQuery) {
    const onQuery = options.onQuery
    // While the screen is being left the route already shows the next screen's query.
    const path = route.path
    watch(
      () => route.query,
      (query) => {
        if (route.path === path) onQuery(query)
      },
      { immediate: true },
    )
  }

  onMounted(() => {
    window.addEventListener('keydown', onKeydown)
    // Capture: a control that stops its click from bubbling still gives the keys back.
    window.addEventListener('click', giveKeysBack, true)
  })
  onBeforeUnmount(() => {
    window.removeEventListener('keydown', onKeydown)
    window.removeEventListener('click', giveKeysBack, true)
    cancelTimers()
    voice.stop()
  })

  return { later, cancelTimers }
}
