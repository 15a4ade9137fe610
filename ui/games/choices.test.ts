import { describe, expect, it } from 'vitest'
import { choiceState } from './choices'

describe('the look of a choice', () => {
  it.each([
    ['b', 'a', null, 'open'],
    ['a', 'a', null, 'open'],
    ['a', 'a', 'a', 'right'],
    ['a', 'a', 'b', 'right'],
    ['b', 'a', 'b', 'wrong'],
    ['c', 'a', 'b', 'faded'],
    ['c', 'a', 'a', 'faded'],
  ] as const)('%s with answer %s and pick %s is %s', (candidate, answer, chosen, state) => {
    expect(choiceState<string>(candidate, answer, chosen)).toBe(state)
  })

  it('shows the answer of a question judged without a pick', () => {
    expect(['a', 'b'].map((candidate) => choiceState<string>(candidate, 'a', null, true))).toEqual(['right', 'faded'])
  })
})
