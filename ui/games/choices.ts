// The numbered choices of the quiz games (listening, grammar, placement).

export type ChoiceState = 'open' | 'right' | 'wrong' | 'faded'

/**
 * All choices are open until the question is judged (by default, once the learner picks one); then
 * the answer is right, a wrong pick is wrong, the rest fade.
 */
export function choiceState<T>(candidate: T, answer: T | undefined, chosen: T | null, judged = chosen !== null): ChoiceState {
  if (!judged) return 'open'
  if (candidate === answer) return 'right'
  return candidate === chosen ? 'wrong' : 'faded'
}
