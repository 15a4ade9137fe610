import { describe, expect, it } from 'vitest'
import { emptyProgress } from '../../progress/record'
import { LATER_PAUSE_MS, readReviewState, reviewFields, shouldAskForReview } from './reviewRules'

const NOW = Date.UTC(2026, 11, 9)
const days = (n: number) => ({ ...emptyProgress(), xpByDay: Object.fromEntries(Array.from({ length: n }, (_, i) => [`2026-11-${10 + i}`, 20])) })

describe('asking for a review', () => {
  it.each([
    ['nothing stored, 5 days with XP', null, 5, true],
    ['nothing stored, 4 days with XP', null, 4, false],
    ['sent', { state: 'sent', at: 0 }, 30, false],
    ['never', { state: 'never', at: 0 }, 30, false],
    ['later, 7 days minus 1 ms ago', { state: 'later', at: NOW - LATER_PAUSE_MS + 1 }, 30, false],
    ['later, exactly 7 days ago', { state: 'later', at: NOW - LATER_PAUSE_MS }, 30, true],
  ] as const)('%s: %s', (_case, state, xpDays, ask) => {
    expect(shouldAskForReview(state, days(xpDays), NOW)).toBe(ask)
  })

  it('reads only well-formed stored states', () => {
    expect(readReviewState('{"state":"later","at":5}')).toEqual({ state: 'later', at: 5 })
    expect([readReviewState('{"state":"maybe","at":5}'), readReviewState('nope'), readReviewState(null)]).toEqual([null, null, null])
  })
})

describe('the review sent', () => {
  const context = { email: '', locale: 'fr', platform: 'linux', version: '2.3.4', deviceId: 'd' }
  it.each([
    [5, true, 'Zoé', 'true', 'Zoé'],
    [3, true, 'Zoé', 'false', ''],
    [4, false, 'Zoé', 'false', ''],
  ])('%i stars, box %s, name "%s": publish %s, name "%s"', (rating, publish, name, sentPublish, sentName) => {
    const fields = reviewFields({ rating, comment: '  Super  ', publish, name: ` ${name} ` }, context)
    expect(fields).toMatchObject({ rating: String(rating), comment: 'Super', publish: sentPublish, name: sentName, platform: 'linux' })
  })
})
