import { describe, expect, it } from 'vitest'
import { LEVELS, type Level } from '../../content'
import { levelReached, recommend, recordRunAnswer, startRun, type SkillRun } from './staircase'

function play(run: SkillRun, answers: readonly boolean[]): SkillRun {
  return answers.reduce((current, right) => recordRunAnswer(current, right), run)
}

describe('a part of the test', () => {
  it.each([
    ['right, right at A1 and A2, wrong, wrong at B1', [true, true, true, true, false, false], 6, 'A2'],
    ['right at every level', Array(10).fill(true), 10, 'C1'],
    ['one wrong then two right at A1 to B2', [false, true, true, false, true, true, false, true, true, false, true, true], 12, 'B2'],
    ['two wrong at once', [false, false], 2, null],
  ] as const)('%s: over after %i questions, reaching %s', (_case, answers, asked, reached) => {
    const run = play(startRun('vocabulaire', LEVELS, undefined), answers)
    expect(run.done).toBe(true)
    expect(run.asked).toBe(asked)
    expect(levelReached(run)).toBe(reached)
  })

  it('goes on after right then wrong, the third answer deciding', () => {
    const run = play(startRun('lecture', LEVELS, undefined), [true, false])
    expect(run.done).toBe(false)
    expect(play(run, [false]).done).toBe(true)
    expect(play(run, [true]).index).toBe(1)
  })

  it('ignores answers once over', () => {
    const over = play(startRun('ecoute', LEVELS, undefined), [false, false])
    expect(recordRunAnswer(over, true)).toBe(over)
  })

  it.each([
    [undefined, 'A1'],
    [null, 'A1'],
    ['A1', 'A1'],
    ['A2', 'A1'],
    ['C1', 'B2'],
  ] as const)('starts one level below the previous result %s, at %s', (previous, level) => {
    const run = startRun('lecture', LEVELS, previous)
    expect(run.levels[run.index]).toBe(level)
  })

  it('counts a part started at A2 that fails A2 at once as below A1', () => {
    expect(levelReached(play(startRun('lecture', LEVELS, 'B1'), [false, false]))).toBeNull()
  })

  it('is over at once without levels', () => {
    expect(startRun('oral', [], undefined).done).toBe(true)
  })
})

describe('the recommendation', () => {
  it.each([
    [['A2', 'B1', 'A2', 'B1'], 'B1', ['A1', 'A2']],
    [[null, null, null, null, null], 'A1', []],
    [['A1', 'A1', 'A1', 'A1', 'A1'], 'A2', ['A1']],
    [['C1', 'C1', 'C1', 'C1'], 'C1', ['A1', 'A2', 'B1', 'B2']],
    [[], 'A1', []],
  ] as const)('%j gives %s, skipping %j', (results, start, skipped) => {
    expect(recommend(results as readonly (Level | null)[], LEVELS)).toEqual({ start, skipped })
  })
})
