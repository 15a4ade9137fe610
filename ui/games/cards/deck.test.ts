import { describe, expect, it } from 'vitest'
import type { ContentEntry } from '../../content'
import { DAY_MS, type WordRecord } from '../../progress/srs'
import { seededRandom } from '../testing/seeded'
import { buildDeck, DECK_SIZE, LONG_DECK_SIZE, textSizeStep, type DeckSource } from './deck'

const NOW = new Date(2026, 11, 7, 10).getTime()

function words(n: number, prefix = 'w'): ContentEntry[] {
  return Array.from({ length: n }, (_, i) => ({
    id: `t.${prefix}${i}`, theme: 't', en: `${prefix}${i}`, fr: `m${i}`, it: '', es: '', de: '', ru: '', nl: '',
  }))
}

const missed: WordRecord = { box: 0, due: NOW - 1, seen: 2, correct: 1 }
const learning: WordRecord = { box: 2, due: NOW + 2 * DAY_MS, seen: 2, correct: 2 }
const dueAgain: WordRecord = { box: 1, due: NOW - 1, seen: 1, correct: 1 }

function source(themeWords: ContentEntry[], records: Record<string, WordRecord>, extra: Partial<DeckSource> = {}): DeckSource {
  return {
    reviewOfDay: false,
    wholeTheme: false,
    dueWords: [],
    themeWords,
    recordOf: (id) => records[id],
    now: NOW,
    random: seededRandom(11),
    ...extra,
  }
}

const ids = (entries: ContentEntry[]) => entries.map((entry) => entry.id)

describe('deck of the review of the day', () => {
  it('is at most 30 of the due words, shuffled, whatever the theme holds', () => {
    const due = words(35, 'd')
    const deck = buildDeck(source(words(20), { 't.w0': missed }, { reviewOfDay: true, dueWords: due }))
    expect(deck.kind).toBe('review')
    expect(deck.cards).toHaveLength(LONG_DECK_SIZE)
    expect(new Set(ids(deck.cards)).size).toBe(LONG_DECK_SIZE)
    expect(ids(deck.cards).every((id) => id.startsWith('t.d'))).toBe(true)
    expect(ids(deck.cards)).not.toEqual(ids(due).slice(0, LONG_DECK_SIZE))
  })

  it('is empty when nothing is due', () => {
    expect(buildDeck(source(words(20), {}, { reviewOfDay: true })).cards).toEqual([])
  })
})

describe('deck of missed words', () => {
  it('holds only the words whose last answer was wrong, shuffled', () => {
    const theme = words(20)
    const records = { 't.w3': missed, 't.w7': missed, 't.w12': missed, 't.w1': dueAgain, 't.w2': learning }
    const deck = buildDeck(source(theme, records))
    expect(deck.kind).toBe('missed')
    expect(ids(deck.cards).sort()).toEqual(['t.w12', 't.w3', 't.w7'])
  })

  it('holds at most 30', () => {
    const theme = words(40)
    const records = Object.fromEntries(theme.map((entry) => [entry.id, missed]))
    expect(buildDeck(source(theme, records)).cards).toHaveLength(LONG_DECK_SIZE)
  })

  it('gives way to the whole theme when asked', () => {
    const theme = words(20)
    const deck = buildDeck(source(theme, { 't.w3': missed }, { wholeTheme: true }))
    expect(deck.kind).toBe('theme')
    expect(deck.cards).toHaveLength(DECK_SIZE)
  })
})

describe('deck of a theme', () => {
  it('puts due and new words before words still being learnt, 12 cards in all', () => {
    const theme = words(20)
    // Only 10 words are due or new: the other ten are scheduled later.
    const records = Object.fromEntries(theme.slice(0, 10).map((entry) => [entry.id, learning]))
    records['t.w0'] = dueAgain
    const deck = buildDeck(source(theme, records))
    expect(deck.kind).toBe('theme')
    expect(deck.cards).toHaveLength(DECK_SIZE)
    const dueOrNew = new Set(['t.w0', ...ids(theme.slice(10))])
    expect(ids(deck.cards.slice(0, 11)).every((id) => dueOrNew.has(id))).toBe(true)
    expect(dueOrNew.has(deck.cards[11]!.id)).toBe(false)
  })

  it('holds every word of a small theme, due ones first', () => {
    const theme = words(7)
    const deck = buildDeck(source(theme, { 't.w0': learning, 't.w1': learning }))
    expect(deck.cards).toHaveLength(7)
    expect(ids(deck.cards.slice(5)).sort()).toEqual(['t.w0', 't.w1'])
  })

  it('is the same deck for the same seed', () => {
    const theme = words(30)
    expect(ids(buildDeck(source(theme, {})).cards)).toEqual(ids(buildDeck(source(theme, {})).cards))
  })
})

describe('text size', () => {
  it.each([
    ['chat', 0],
    ['123456789', 0],
    ['1234567890', 1],
    ['la bibliothèque', 1],
    ['le petit-déjeuner', 2],
    ['1234567890123', 1],
    ['12345678901234', 2],
    ['Entschuldigung', 2],
    ['a very long sentence of short words', 0],
    ['', 0],
  ])('"%s" is %i steps smaller', (text, step) => {
    expect(textSizeStep(text)).toBe(step)
  })
})
