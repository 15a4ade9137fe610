// Spaced repetition: one record per word and target language, moved between six boxes.
// A right answer moves the word up one box, a wrong one sends it back to box 0; the box decides
// when the games offer the word again.

export const DAY_MS = 86_400_000

/** Days until a word of each box is due again, by box number. */
export const BOX_INTERVAL_DAYS = [0, 1, 2, 4, 8, 16] as const

export const MAX_BOX = BOX_INTERVAL_DAYS.length - 1

/** From this box on a word counts as mastered: four right answers in a row. */
export const MASTERED_BOX = 4

export interface WordRecord {
  /** Spaced-repetition box, 0 to 5. */
  box: number
  /** Milliseconds since the epoch from which the word is due for review. */
  due: number
  /** Answers recorded for the word. */
  seen: number
  /** Of which right. */
  correct: number
}

/** How a word without a record reads. */
export function emptyWordRecord(): WordRecord {
  return { box: 0, due: 0, seen: 0, correct: 0 }
}

/** The key of a word's record: the language being learnt, a colon, the word id ("en:couleurs.red"). */
export function progressKey(language: string, wordId: string): string {
  return `${language}:${wordId}`
}

/** True when there is no record or the record's due time is not later than `now`. */
export function isDue(record: WordRecord | undefined, now: number): boolean {
  return record === undefined || record.due <= now
}

/** True when there is a record and it has reached the mastered box. */
export function isMastered(record: WordRecord | undefined): boolean {
  return record !== undefined && record.box >= MASTERED_BOX
}

/** The record after one more answer, right or wrong, given at `now`. */
export function afterAnswer(record: WordRecord | undefined, correct: boolean, now: number): WordRecord {
  const previous = record ?? emptyWordRecord()
  const box = correct ? Math.min(Math.max(previous.box, 0) + 1, MAX_BOX) : 0
  return {
    box,
    due: now + BOX_INTERVAL_DAYS[box] * DAY_MS,
    seen: previous.seen + 1,
    correct: previous.correct + (correct ? 1 : 0),
  }
}
