import { describe, expect, it } from 'vitest'
import { renderMessage } from './render'

describe('two-form plurals', () => {
  it.each([
    ['fr', '{n} {n|mot|mots}', 0, '0 mot'],
    ['fr', '{n} {n|mot|mots}', 1, '1 mot'],
    ['fr', '{n} {n|mot|mots}', 1.5, '1.5 mot'],
    ['fr', '{n} {n|mot|mots}', 2, '2 mots'],
    ['fr', '{n} {n|mot|mots}', -1, '-1 mots'],
    ['en', '{n} {n|word|words}', 0, '0 words'],
    ['en', '{n} {n|word|words}', 1, '1 word'],
    ['en', '{n} {n|word|words}', 1.5, '1.5 words'],
    ['de', '{n} {n|Wort|Wörter}', 21, '21 Wörter'],
    ['nl', '{n} {n|woord|woorden}', '1', '1 woord'],
    ['fr', '{n} {n|mot|mots}', 'beaucoup', 'beaucoup mots'],
  ])('%s "%s" with %s', (lang, text, n, expected) => {
    expect(renderMessage(text, lang, { n })).toBe(expected)
  })
})

describe('three-form plurals', () => {
  it.each([
    [1, '1 день'],
    [3, '3 дня'],
    [5, '5 дней'],
    [11, '11 дней'],
    [12, '12 дней'],
    [14, '14 дней'],
    [21, '21 день'],
    [22, '22 дня'],
    [111, '111 дней'],
    [0, '0 дней'],
    [-2, '-2 дня'],
  ])('Russian with %s', (n, expected) => {
    expect(renderMessage('{n} {n|день|дня|дней}', 'ru', { n })).toBe(expected)
  })

  it('applies the three-form rule whatever the rendering language', () => {
    expect(renderMessage('{n|a|b|c}', 'fr', { n: 0 })).toBe('c')
    expect(renderMessage('{n|a|b|c}', 'en', { n: 23 })).toBe('b')
  })

  it('lets the last of three forms hold vertical bars', () => {
    expect(renderMessage('{n|a|b|c|d}', 'ru', { n: 5 })).toBe('c|d')
    expect(renderMessage('{n|a|b|c|d}', 'ru', { n: 1 })).toBe('a')
  })

  it('takes the last form for a value that is not a number', () => {
    expect(renderMessage('{n|день|дня|дней}', 'ru', { n: 'x' })).toBe('дней')
  })
})

describe('placeholders', () => {
  it.each([
    ['Niveau {n}', { n: 3 }, 'Niveau 3'],
    ['{xp} / 100 XP vers le niveau suivant', { xp: 40 }, '40 / 100 XP vers le niveau suivant'],
    ['{n} / {goal} jours joués', { n: 2, goal: 5 }, '2 / 5 jours joués'],
    [' · {n} {n|ligne ignorée|lignes ignorées}', { n: 2 }, ' · 2 lignes ignorées'],
    ['Version {version} prête', {}, 'Version {version} prête'],
    ['Version {version} prête', { version: null }, 'Version {version} prête'],
    ['{n} {n|mot|mots}', { m: 1 }, '{n} {n|mot|mots}'],
    ['{a}{a}{b}', { a: 'x', b: '' }, 'xx'],
    ['{ n } {n|seul} {} {n', { n: 1 }, '{ n } {n|seul} {} {n'],
    ['{first_name2}', { first_name2: 'Zoé' }, 'Zoé'],
    ['{toString}', {}, '{toString}'],
  ])('"%s" with %o', (text, params, expected) => {
    expect(renderMessage(text, 'fr', params)).toBe(expected)
  })
})
