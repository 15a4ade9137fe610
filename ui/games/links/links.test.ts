import { describe, expect, it } from 'vitest'
import type { ContentEntry } from '../../content'
import { scriptedRandom } from '../testing/seeded'
import { clickWord, linkLine, newLinksDeal, type LinkOutcome, type Side } from './links'

function word(id: string): ContentEntry {
  return { id, theme: 't', en: id, fr: `${id}-fr`, it: id, es: id, de: id, ru: id, nl: id }
}

const WORDS = ['a', 'b', 'c'].map(word)

type Click = [Side, string]

describe('clicking words', () => {
  it.each<[string, Click[], Partial<ReturnType<typeof newLinksDeal>>, LinkOutcome['kind']]>([
    ['a first click selects', [['left', 'a']], { selection: { side: 'left', id: 'a' }, matched: [] }, 'selected'],
    ['a second click on the same side moves the selection', [['left', 'a'], ['left', 'b']], { selection: { side: 'left', id: 'b' }, matched: [] }, 'selected'],
    ['left then right links the pair', [['left', 'b'], ['right', 'b']], { selection: null, matched: ['b'], errors: 0 }, 'right'],
    ['right then left links the pair the same way', [['right', 'c'], ['left', 'c']], { selection: null, matched: ['c'], errors: 0 }, 'right'],
    ['a wrong pair counts an error and shows the flash, left word first', [['right', 'a'], ['left', 'b']], { selection: null, matched: [], errors: 1, wrong: { left: 'b', right: 'a' } }, 'wrong'],
    ['a linked word takes no more clicks', [['left', 'a'], ['right', 'a'], ['left', 'a']], { selection: null, matched: ['a'] }, 'ignored'],
    ['nothing is taken while the flash shows', [['left', 'a'], ['right', 'b'], ['left', 'c']], { selection: null, errors: 1 }, 'ignored'],
  ])('%s', (_name, clicks, expected, last) => {
    const deal = newLinksDeal(WORDS)
    let outcome: LinkOutcome = { kind: 'ignored' }
    for (const [side, id] of clicks) outcome = clickWord(deal, side, id)
    expect(outcome.kind).toBe(last)
    expect(deal).toMatchObject(expected)
  })

  it('says when the last word is linked', () => {
    const deal = newLinksDeal(WORDS.slice(0, 2))
    expect(clickWord(deal, 'left', 'a')).toEqual({ kind: 'selected' })
    expect(clickWord(deal, 'right', 'a')).toEqual({ kind: 'right', id: 'a', complete: false })
    clickWord(deal, 'right', 'b')
    expect(clickWord(deal, 'left', 'b')).toEqual({ kind: 'right', id: 'b', complete: true })
  })

  it('deals the left side in draw order and the right side shuffled', () => {
    // Fisher–Yates with 0 at every step moves each last element to the front in turn.
    const deal = newLinksDeal(WORDS, scriptedRandom(0))
    expect(deal.left.map((entry) => entry.id)).toEqual(['a', 'b', 'c'])
    expect(deal.right.map((entry) => entry.id)).toEqual(['b', 'c', 'a'])
  })
})

describe('lines', () => {
  it('joins the middle of the right edge of the left button to the middle of the left edge of the right one', () => {
    const area = { left: 100, top: 50 }
    const left = { left: 100, right: 300, top: 90, height: 40 }
    const right = { left: 380, right: 580, top: 250, height: 60 }
    expect(linkLine('a', left, right, area)).toEqual({ id: 'a', x1: 200, y1: 60, x2: 280, y2: 230 })
  })
})
