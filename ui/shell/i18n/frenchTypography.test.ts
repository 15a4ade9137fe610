import { describe, expect, it } from 'vitest'
import { LEGAL_DOCS } from '../legal'
import { CATALOGUE } from './catalogue'

/** Where a French text puts "!", "?", ":" or ";" without the narrow no-break space before it. */
function narrowSpaceFaults(text: string): string[] {
  const faults: string[] = []
  for (const match of text.matchAll(/[!?:;]/g)) {
    const at = match.index
    const before = text[at - 1]
    const after = text[at + 1]
    if (before === '\u202f' || (before !== undefined && '!?'.includes(before))) continue
    // Glued to a word and followed by more of it: a time ("18:00") or an address, not a mark.
    if (before !== undefined && !/\s/.test(before) && after !== undefined && !/[\s»"”’)]/.test(after)) continue
    faults.push(`${JSON.stringify(text.slice(Math.max(0, at - 12), at + 1))}`)
  }
  return faults
}

describe('French typography of the interface', () => {
  it.each([
    ['Parfait\u202f!', []],
    ['Vraiment\u202f?!', []],
    ['Objectif : atteint', ['"Objectif :"']],
    ['Presque\u00a0!', ['"Presque\u00a0!"']],
    ['Parfait!', ['"Parfait!"']],
    ['À 18:00, sur https://talvino.example', []],
  ] as const)('finds the faults of %j', (text, faults) => {
    expect(narrowSpaceFaults(text)).toEqual(faults)
  })

  // Theme names and descriptions are shown as interface text and never checked as answers, so
  // they follow the rule too; the corpus keeps its ordinary spaces.
  it('puts a narrow no-break space before every high mark of a French interface text', () => {
    const faults = Object.entries(CATALOGUE.fr).flatMap(([key, text]) => narrowSpaceFaults(text).map((fault) => `${key}: ${fault}`))
    expect(faults).toEqual([])
  })

  it('puts a narrow no-break space before every high mark of the French legal documents', () => {
    const texts: string[] = []
    const collect = (value: unknown): void => {
      if (typeof value === 'string') texts.push(value.replace(/<[^>]*>/g, ''))
      else if (value && typeof value === 'object') Object.values(value).forEach(collect)
    }
    collect(LEGAL_DOCS.fr)
    expect(texts.length).toBeGreaterThan(20)
    expect(texts.flatMap(narrowSpaceFaults)).toEqual([])
  })
})
