// The flashcard keys, read anywhere on the screen: Space or Enter flips, Right arrow answers
// "knew", Left arrow "again", Backspace goes back a card.

export type CardKeyAction = 'flip' | 'knew' | 'again' | 'back'

const ACTIONS: Readonly<Record<string, CardKeyAction>> = {
  ' ': 'flip',
  Enter: 'flip',
  ArrowRight: 'knew',
  ArrowLeft: 'again',
  Backspace: 'back',
}

/** The action of a key the game received, if it has one. */
export function cardKeyAction(key: string): CardKeyAction | undefined {
  return Object.hasOwn(ACTIONS, key) ? ACTIONS[key] : undefined
}
