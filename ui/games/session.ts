// The game session: counts the answers of one round, awards experience points and hands the
// finished round to the progress store. A game creates one per screen and calls `start` for
// every new list of items.

import { reactive } from 'vue'
import type { LangCode } from '../shell/languages'
import { useProgress } from '../progress/progress'
import { useSettings } from '../shell/settings'
import { play } from '../shell/sounds'

/** Points for each right answer. */
export const XP_PER_RIGHT_ANSWER = 10
/** Points added at the end of a round with at least one answer and 80 % or more right. */
export const BONUS_XP = 10

/** correct ÷ total ≥ 0.8, compared in whole numbers so that 4 of 5 is never a rounding away. */
export function earnsBonus(correct: number, total: number): boolean {
  return total > 0 && correct * 5 >= total * 4
}

export interface GameSession {
  /** Right answers so far. */
  correct: number
  /** Answers counted so far. */
  total: number
  finished: boolean
  /** Points earned in this round, bonus included once finished. */
  xpEarned: number
  /** The language being learnt when the round started; answers are recorded under it. */
  lang: LangCode
  start(): void
  /** Counts one answer; `wordId` is given for word items, whose review schedule it updates. */
  answer(wordId: string | undefined, right: boolean): void
  finish(): void
}

export function useGameSession(game: string): GameSession {
  const progress = useProgress()
  const settings = useSettings()

  const session: GameSession = reactive({
    correct: 0,
    total: 0,
    finished: false,
    xpEarned: 0,
    lang: settings.target,

    start() {
      session.lang = settings.target
      session.correct = 0
      session.total = 0
      session.xpEarned = 0
      session.finished = false
    },

    answer(wordId, right) {
      session.total += 1
      if (right) {
        session.correct += 1
        session.xpEarned += XP_PER_RIGHT_ANSWER
        progress.addXp(XP_PER_RIGHT_ANSWER)
      }
      if (wordId !== undefined) progress.recordAnswer(session.lang, wordId, right)
      play(right ? 'correct' : 'wrong')
    },

    finish() {
      if (session.finished) return
      if (earnsBonus(session.correct, session.total)) {
        session.xpEarned += BONUS_XP
        progress.addXp(BONUS_XP)
      }
      session.finished = true
      play('win')
      progress.finishSession({
        game,
        lang: session.lang,
        score: session.correct,
        total: session.total,
        xp: session.xpEarned,
      })
    },
  })
  return session
}
