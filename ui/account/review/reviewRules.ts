// When the learner is asked for a review, and what a review sends.

import type { DeepReadonly } from 'vue'
import type { ProgressRecord } from '../../progress/record'

export type ReviewStateName = 'sent' | 'never' | 'later'

export interface ReviewState {
  state: ReviewStateName
  at: number
}

export const LATER_PAUSE_MS = 7 * 86_400_000
const DAYS_WITH_XP = 5
export const MAX_COMMENT = 1000
export const MAX_NAME = 80

/** The stored review state, or null when absent or unreadable. */
export function readReviewState(text: string | null): ReviewState | null {
  if (!text) return null
  try {
    const value = JSON.parse(text) as Partial<ReviewState>
    return (value.state === 'sent' || value.state === 'never' || value.state === 'later') && typeof value.at === 'number'
      ? { state: value.state, at: value.at }
      : null
  } catch {
    return null
  }
}

export function shouldAskForReview(state: ReviewState | null, record: DeepReadonly<ProgressRecord>, now: number): boolean {
  if (state?.state === 'sent' || state?.state === 'never') return false
  if (state?.state === 'later' && now - state.at < LATER_PAUSE_MS) return false
  return Object.values(record.xpByDay).filter((xp) => xp > 0).length >= DAYS_WITH_XP
}

export interface ReviewForm {
  rating: number
  comment: string
  publish: boolean
  name: string
}

/** Only a good review (4 or 5 stars) may be published, and only then with a first name. */
export function reviewFields(form: ReviewForm, context: { email: string; locale: string; platform: string; version: string; deviceId: string }): Record<string, string> {
  const publish = form.rating >= 4 && form.publish
  return {
    app: 'talvino',
    rating: String(form.rating),
    comment: form.comment.trim().slice(0, MAX_COMMENT),
    publish: publish ? 'true' : 'false',
    name: publish ? form.name.trim().slice(0, MAX_NAME) : '',
    email: context.email,
    locale: context.locale,
    platform: context.platform,
    version: context.version,
    deviceId: context.deviceId,
  }
}
