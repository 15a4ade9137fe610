// The progress store: the learner's record of play, shared by every screen. Games write to it
// through their session; everything else reads it. The record lives in the key-value store and
// is written back at the end of each action; a change written there by the synchronisation
// reaches this store through the binding's change notification.
//
// With tens of thousands of word records, walking the record on every change (a deep watcher)
// costs far more than writing it. So the record is held shallowly and changed only here: each
// operation either assigns a new record or changes the word map in place and announces it with
// triggerRef; one answer (XP, then the word's record) is serialised and written once.

import { defineStore } from 'pinia'
import { computed, onScopeDispose, ref, triggerRef, watch, type DeepReadonly, type ShallowRef } from 'vue'
import { KEYS } from '../shell/keys'
import { usePersisted } from '../shell/persisted'
import { todayKey } from './days'
import {
  emptyProgress, last7Days as daysOf, levelFor, levelProgressFor, shownStreak, soundProgress, withSession, withXp,
  type DayXp, type FinishedSession, type ProgressRecord,
} from './record'
import { afterAnswer, emptyWordRecord, isMastered, progressKey, type WordRecord } from './srs'

// How often the values that depend on the date (today's XP, the shown streak) look at the clock,
// so that a window left open overnight turns the page at midnight.
const DAY_CHECK_MS = 60_000

export const useProgress = defineStore('progress', () => {
  /** The whole record; written by this store only, replaced wholesale by the synchronisation. */
  const state = usePersisted<ProgressRecord>(KEYS.progress, emptyProgress(), { mergeDefaults: true, shallow: true }) as ShallowRef<ProgressRecord>

  // The record last found sound (or built by this store): a change made here needs no check,
  // only a record read from the key-value store (at start, or another writer's) does.
  let checked: ProgressRecord | null = null
  function keepSound(): void {
    if (state.value === checked) return
    checked = soundProgress(state.value)
    if (checked !== state.value) state.value = checked
  }
  keepSound()
  watch(state, keepSound, { flush: 'sync' })

  function replace(next: ProgressRecord): void {
    checked = next
    state.value = next
  }

  // Today's key as a reactive value, refreshed by the clock and by every operation.
  const today = ref(todayKey(Date.now()))
  function now(): number {
    const time = Date.now()
    today.value = todayKey(time)
    return time
  }
  const dayCheck = setInterval(now, DAY_CHECK_MS)
  onScopeDispose(() => clearInterval(dayCheck))

  /** XP earned today. */
  const todayXp = computed(() => state.value.xpByDay[today.value] ?? 0)
  /** Level: 1 + one per 100 XP. */
  const level = computed(() => levelFor(state.value.xp))
  /** Share of the current level earned, 0 to 0.99. */
  const levelProgress = computed(() => levelProgressFor(state.value.xp))
  /** The streak to show: 0 once a day has been missed, even before the next XP. */
  const streak = computed(() => {
    void today.value // recomputed when the date turns, not only when the record changes
    return shownStreak(state.value, Date.now())
  })

  /** Awards XP; nothing for 0 or less. The streak moves on the day's first XP only. */
  function addXp(amount: number): void {
    const next = withXp(state.value, amount, now())
    if (next !== state.value) replace(next)
  }

  /** Records one answer for a word in the language being learnt. */
  function recordAnswer(language: string, wordId: string, correct: boolean): void {
    const key = progressKey(language, wordId)
    // In place: copying a map of 20,000 records for each answer would cost more than writing it.
    const words = state.value.words
    words[key] = afterAnswer(words[key], correct, now())
    triggerRef(state)
  }

  /** The word's record, or the empty record when it was never answered. */
  function wordProgress(language: string, wordId: string): WordRecord {
    return state.value.words[progressKey(language, wordId)] ?? emptyWordRecord()
  }

  /** How many of the words are mastered in the language. */
  function masteredIn(language: string, wordIds: readonly string[]): number {
    return wordIds.filter((id) => isMastered(state.value.words[progressKey(language, id)])).length
  }

  /** How many of the words have been answered at least once in the language. */
  function seenIn(language: string, wordIds: readonly string[]): number {
    return wordIds.filter((id) => (state.value.words[progressKey(language, id)]?.seen ?? 0) > 0).length
  }

  /** Stores a finished session, newest first; only the last 100 are kept. */
  function finishSession(session: FinishedSession): void {
    const time = now()
    replace({ ...state.value, sessions: withSession(state.value.sessions, session, time) })
  }

  /** XP of the last seven days, oldest first, today last. */
  function last7Days(): DayXp[] {
    void today.value // a chart using it is redrawn when the date turns
    return daysOf(state.value, Date.now())
  }

  /**
   * Takes a whole record from elsewhere (the account's copy): checked like a record read from the
   * key-value store, written once at the end of the task.
   */
  function adopt(record: unknown): void {
    state.value = soundProgress(record)
  }

  /** Forgets everything: the record becomes empty. */
  function reset(): void {
    replace(emptyProgress())
  }

  return {
    /** Read-only for everyone else: a change made from outside would be neither seen nor written. */
    state: state as unknown as Readonly<ShallowRef<DeepReadonly<ProgressRecord>>>,
    todayXp, level, levelProgress, streak,
    addXp, recordAnswer, wordProgress, masteredIn, seenIn, finishSession, last7Days, reset, adopt,
  }
})
