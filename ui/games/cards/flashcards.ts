// The course of one flashcard deck: the current card, flipping, answering each position once,
// bringing a missed word back once a little later, going back a card, and the short pause
// between two cards during which the card turns back before its text changes.

import { computed, getCurrentScope, onScopeDispose, ref, shallowRef } from 'vue'
import type { ContentEntry } from '../../content'
import { play } from '../../shell/sounds'
import { requeue, type Random } from '../items'
import type { GameSession } from '../session'
import type { Deck, DeckKind } from './deck'

/** Milliseconds between leaving a card and showing the next one. */
export const TRANSITION_MS = 300
/** A card answered "again" comes back at least this many cards later. */
export const AGAIN_GAP = 2

export type Face = 'front' | 'back'

export interface FlashcardsOptions {
  session: GameSession
  /** Called when a face of the current card becomes visible; the screen decides whether to speak. */
  onFaceShown(entry: ContentEntry, face: Face): void
  random?: Random
}

export function useFlashcards(options: FlashcardsOptions) {
  const { session } = options
  const cards = shallowRef<ContentEntry[]>([])
  const kind = ref<DeckKind>('theme')
  const position = ref(0)
  const flipped = ref(false)
  const transitioning = ref(false)
  let answered = new Set<number>()
  let requeued = new Set<string>()
  let pendingMove: ReturnType<typeof setTimeout> | undefined

  const current = computed<ContentEntry | undefined>(() => cards.value[position.value])
  const progress = computed(() => (cards.value.length === 0 ? 0 : position.value / cards.value.length))

  function cancelMove(): void {
    if (pendingMove !== undefined) clearTimeout(pendingMove)
    pendingMove = undefined
    transitioning.value = false
  }

  function showFace(face: Face): void {
    if (current.value) options.onFaceShown(current.value, face)
  }

  /** Starts a new deck from its first card. */
  function load(deck: Deck): void {
    cancelMove()
    cards.value = deck.cards
    kind.value = deck.kind
    position.value = 0
    flipped.value = false
    answered = new Set()
    requeued = new Set()
    session.start()
    showFace('front')
  }

  function moveTo(next: number): void {
    transitioning.value = true
    pendingMove = setTimeout(() => {
      pendingMove = undefined
      position.value = next
      transitioning.value = false
      showFace('front')
    }, TRANSITION_MS)
  }

  function flip(): void {
    if (session.finished || transitioning.value || !current.value) return
    flipped.value = !flipped.value
    play('flip')
    if (flipped.value) showFace('back')
  }

  /** The learner's verdict on the flipped card; only a position's first verdict counts. */
  function answer(knew: boolean): void {
    const entry = current.value
    if (!flipped.value || !entry || transitioning.value) return
    const index = position.value
    if (!answered.has(index)) {
      answered.add(index)
      session.answer(entry.id, knew)
      if (!knew && !requeued.has(entry.id)) {
        requeued.add(entry.id)
        const deck = [...cards.value]
        requeue(deck, entry, index, AGAIN_GAP, options.random)
        cards.value = deck
      }
    }
    flipped.value = false
    if (index + 1 >= cards.value.length) session.finish()
    else moveTo(index + 1)
  }

  /** Back to the previous card; its answer, if any, stays counted. */
  function previous(): void {
    if (position.value === 0 || transitioning.value || session.finished) return
    flipped.value = false
    moveTo(position.value - 1)
  }

  if (getCurrentScope()) onScopeDispose(cancelMove)

  return { cards, kind, position, flipped, transitioning, current, progress, load, flip, answer, previous }
}

export type Flashcards = ReturnType<typeof useFlashcards>
