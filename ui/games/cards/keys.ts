// The flashcard keys, read anywhere on the screen: Space or Enter flips, Right arrow answers
// "knew", Left arrow "again", Backspace goes back a card.

export type CardKeyAction = 'flip' | 'knew' | 'again' | 'back'

const EDITABLE = 'input, textarea, select, [contenteditable=""], [contenteditable="true"]'
const ACTIVATABLE = 'button, a[href], [role="button"], summary'

/** The action of a key press, or nothing when the key belongs to something else. */
export function cardKeyAction(event: KeyboardEvent): CardKeyAction | undefined {
  // A key another control already used (the theme list) or a shortcut is not the game's.
  if (event.defaultPrevented || event.ctrlKey || event.metaKey || event.altKey) return undefined
  const target = event.target instanceof Element ? event.target : null
  if (target?.closest(EDITABLE)) return undefined
  switch (event.key) {
    case ' ':
    case 'Enter':
      // A button or link reached with Tab keeps its own Space and Enter.
      return target?.closest(ACTIVATABLE) ? undefined : 'flip'
    case 'ArrowRight':
      return 'knew'
    case 'ArrowLeft':
      return 'again'
    case 'Backspace':
      return 'back'
    default:
      return undefined
  }
}
