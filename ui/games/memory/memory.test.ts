import { describe, expect, it } from 'vitest'
import type { ContentEntry } from '../../content'
import { clockText, flipCard, newMemoryDeal, unlock, type FlipOutcome } from './memory'

function word(id: string): ContentEntry {
  return { id, theme: 't', en: `${id}-en`, fr: `${id}-fr`, it: id, es: id, de: id, ru: id, nl: id }
}

function deal(ids = ['a', 'b', 'c']) {
  return newMemoryDeal(ids.map(word), 'fr', 'en')
}

describe('a new deal', () => {
  it('makes a card per side of each word, with its text', () => {
    const cards = deal(['a', 'b']).cards
    expect(cards.map((card) => [card.id, card.wordId, card.side, card.text]).sort()).toEqual([
      ['a:n', 'a', 'native', 'a-fr'],
      ['a:t', 'a', 'target', 'a-en'],
      ['b:n', 'b', 'native', 'b-fr'],
      ['b:t', 'b', 'target', 'b-en'],
    ])
  })
})

describe('turning cards', () => {
  it.each<[string, string[], FlipOutcome['kind'], { open: string[]; found: string[]; moves: number; locked: boolean }]>([
    ['one card opens', ['a:t'], 'opened', { open: ['a:t'], found: [], moves: 0, locked: false }],
    ['an open card does not turn again', ['a:t', 'a:t'], 'ignored', { open: ['a:t'], found: [], moves: 0, locked: false }],
    ['the two cards of a word pair up', ['a:n', 'a:t'], 'pair', { open: [], found: ['a'], moves: 1, locked: false }],
    ['two cards of different words lock the board', ['a:t', 'b:n'], 'mismatch', { open: ['a:t', 'b:n'], found: [], moves: 1, locked: true }],
    ['a third card during the lock does nothing', ['a:t', 'b:n', 'c:t'], 'ignored', { open: ['a:t', 'b:n'], found: [], moves: 1, locked: true }],
    ['a found card cannot be turned back', ['a:t', 'a:n', 'a:t'], 'ignored', { open: [], found: ['a'], moves: 1, locked: false }],
    ['an unknown card does nothing', ['z:t'], 'ignored', { open: [], found: [], moves: 0, locked: false }],
  ])('%s', (_name, clicks, last, expected) => {
    const d = deal()
    let outcome: FlipOutcome = { kind: 'ignored' }
    for (const id of clicks) outcome = flipCard(d, id)
    expect(outcome.kind).toBe(last)
    expect(d).toMatchObject(expected)
  })

  it('records a wrong pair against the first card turned', () => {
    const d = deal()
    flipCard(d, 'b:n')
    expect(flipCard(d, 'a:t')).toMatchObject({ kind: 'mismatch', firstWordId: 'b' })
  })

  it('turns both cards back when the lock ends', () => {
    const d = deal()
    flipCard(d, 'a:t')
    flipCard(d, 'b:t')
    unlock(d)
    expect(d).toMatchObject({ open: [], locked: false, moves: 1 })
    expect(flipCard(d, 'c:t').kind).toBe('opened')
  })

  it('says when the last pair is found', () => {
    const d = deal(['a', 'b'])
    flipCard(d, 'a:t')
    expect(flipCard(d, 'a:n')).toMatchObject({ kind: 'pair', complete: false })
    flipCard(d, 'b:n')
    expect(flipCard(d, 'b:t')).toMatchObject({ kind: 'pair', wordId: 'b', complete: true })
  })
})

describe('the clock', () => {
  it.each([
    [0, '0:00'],
    [9, '0:09'],
    [59, '0:59'],
    [60, '1:00'],
    [75, '1:15'],
    [600, '10:00'],
  ])('shows %i seconds as %s', (seconds, text) => {
    expect(clockText(seconds)).toBe(text)
  })
})
