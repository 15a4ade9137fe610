// The answering cycle the written games share: one item at a time, the learner writes, the
// verdict is shown with the expected text, then Enter (or "next") moves on.

import { computed, ref, shallowRef, watch } from 'vue'
import { useSettings } from '../../shell/settings'
import type { AnswerVerdict } from '../answers'
import type { GameSession } from '../session'
import { useGameScreen } from '../useGameScreen'

export interface WrittenRoundOptions<T> {
  session: GameSession
  /** Clears the game's own per-item state; called for each item shown. */
  prepare?: (item: T) => void
  /** Judges the current answer (the game calls `judge`); Enter calls it before a verdict. */
  check: () => void
  /** The theme choice the items come from, and how a round's items are drawn from it. */
  choice: { theme: string }
  draw: () => T[]
}

export function useWrittenRound<T>(options: WrittenRoundOptions<T>) {
  const { session } = options
  const items = shallowRef<T[]>([])
  const index = ref(0)
  const answer = ref('')
  const verdict = ref<AnswerVerdict | null>(null)
  const current = computed<T | undefined>(() => items.value[index.value])
  const progress = computed(() => (items.value.length === 0 ? 0 : index.value / items.value.length))
  /** A check is possible: no verdict yet and something written. */
  const canCheck = computed(() => verdict.value === null && answer.value.trim() !== '')

  function prepareCurrent(): void {
    answer.value = ''
    verdict.value = null
    if (current.value !== undefined) options.prepare?.(current.value)
  }

  function start(list: T[]): void {
    items.value = list
    index.value = 0
    session.start()
    prepareCurrent()
  }

  /** Shows a verdict and counts it; anything but "wrong" is a right answer. */
  function judge(result: AnswerVerdict, wordId?: string): void {
    verdict.value = result
    session.answer(wordId, result !== 'wrong')
  }

  function next(): void {
    if (verdict.value === null || session.finished) return
    if (index.value >= items.value.length - 1) {
      session.finish()
      return
    }
    index.value += 1
    prepareCurrent()
  }

  useGameScreen({
    keysFromFields: ['Enter'],
    onKey(event) {
      if (event.key !== 'Enter' || session.finished) return false
      if (verdict.value !== null) next()
      else options.check()
      return true
    },
  })

  /** A new round: on opening, on replay, and when the theme or the language pair changes. */
  function newSession(): void {
    start(options.draw())
  }

  /** The same theme chosen again starts a new round; another one does through the watch below. */
  function chooseTheme(id: string): void {
    if (options.choice.theme === id) newSession()
    else options.choice.theme = id
  }

  const settings = useSettings()
  watch(() => [options.choice.theme, settings.native, settings.target] as const, newSession)

  return { items, index, answer, verdict, current, progress, canCheck, start, prepareCurrent, judge, next, newSession, chooseTheme }
}
