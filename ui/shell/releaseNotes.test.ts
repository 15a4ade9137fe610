import { describe, expect, it } from 'vitest'
import { parseReleaseNotes } from './releaseNotes'

describe('release notes', () => {
  it('reads sections, items with or without a bullet, and items before any title', () => {
    const text = 'Intro line\r\n\r\n## Ajouté\n- one\n*  two\nthree\n\n## Notes de version\n- four\n'
    expect(parseReleaseNotes(text)).toEqual([
      { title: null, items: ['Intro line'] },
      { title: 'Ajouté', items: ['one', 'two', 'three'] },
      { title: 'Notes de version', items: ['four'] },
    ])
  })

  it('gives nothing for an empty text', () => {
    expect(parseReleaseNotes('\n  \n')).toEqual([])
  })
})
