import { describe, expect, it } from 'vitest'
import brokenTheme from './fixtures/broken.txt?raw'
import type { Level, Theme } from './catalog'
import { buildCorpus } from './corpus'
import { ALL_SENTENCES, ALL_WORDS, AVAILABLE_THEMES, CATALOG, DEFAULT_THEME, NUMBERS_THEME_TEXT } from './index'
import { THEME_TEXTS, themeTextsByPath } from './themeTexts'
import { parseThemeFile, ThemeFileError } from './themeFile'

const theme = (id: string, level: Level): Theme => ({ id, name: id, icon: '📘', level, category: 'Les essentiels', description: id })

const row = (en: string) => `${en} | fr ${en} | it ${en} | es ${en} | de ${en} | ru ${en} | nl ${en}`
const text = (words: string[], sentences: string[]) =>
  ['[words]', ...words.map(row), '[sentences]', ...sentences.map(row)].join('\n')

const CATALOGUE = [theme('alpha', 'A1'), theme('beta', 'B2'), theme('gamma', 'A1'), theme('delta', 'A2')]
const TEXTS = {
  alpha: text(['one', 'two'], ['First.', 'Second.']),
  beta: text(['hidden'], ['Hidden.']),
  gamma: text(['three'], ['Third.']),
  // delta has no file
}

describe('buildCorpus', () => {
  const corpus = buildCorpus(CATALOGUE, TEXTS, (_id, level) => level !== 'B2')

  it('keeps only the themes the release offers, in catalogue order, a theme without a file empty', () => {
    expect(corpus.themes.map((t) => t.id)).toEqual(['alpha', 'gamma', 'delta'])
    expect(corpus.words.map((w) => w.id)).toEqual(['alpha.one', 'alpha.two', 'gamma.three'])
    expect(corpus.sentences.map((s) => s.id)).toEqual(['alpha.1', 'alpha.2', 'gamma.1'])
    expect(corpus.sentences[2]).toMatchObject({ theme: 'gamma', en: 'Third.', ru: 'ru Third.' })
  })

  it('asks the release about each theme by id and level', () => {
    const asked: [string, Level][] = []
    buildCorpus(CATALOGUE, TEXTS, (id, level) => (asked.push([id, level]), true))
    expect(asked).toEqual([['alpha', 'A1'], ['beta', 'B2'], ['gamma', 'A1'], ['delta', 'A2']])
  })

  it('never parses a theme the release holds back', () => {
    const texts = { ...TEXTS, beta: brokenTheme }
    expect(buildCorpus(CATALOGUE, texts, (_id, level) => level !== 'B2').words).toHaveLength(3)
  })

  it('stops on an invalid row with the French message naming the theme and the line of the file', () => {
    const texts = { ...TEXTS, gamma: brokenTheme }
    let error: unknown
    try {
      buildCorpus(CATALOGUE, texts, () => true)
    } catch (caught) {
      error = caught
    }
    expect(error).toBeInstanceOf(ThemeFileError)
    expect((error as Error).message).toBe(
      'Thème « gamma », ligne 7 invalide : thank you | merci | grazie | gracias | danke | спасибо',
    )
  })

  it('cannot be changed once loaded', () => {
    expect(Object.isFrozen(corpus.words) && Object.isFrozen(corpus.words[0])).toBe(true)
    expect(Object.isFrozen(corpus.themes) && Object.isFrozen(corpus.sentences)).toBe(true)
  })
})

describe('themeTextsByPath', () => {
  it('keys each file by the theme id of its name', () => {
    expect(themeTextsByPath({ './themes/bases.txt': 'a', './themes/verbes2.txt': 'b' })).toEqual({ bases: 'a', verbes2: 'b' })
  })
})

describe('the content module', () => {
  it('offers every catalogue theme in this release, and defaults to bases', () => {
    expect(AVAILABLE_THEMES).toEqual(CATALOG)
    expect(DEFAULT_THEME).toBe('bases')
  })

  it('lists words and sentences theme by theme in catalogue order, rows in file order', () => {
    const themes = CATALOG.map((t) => parseThemeFile(t.id, THEME_TEXTS[t.id] ?? ''))
    expect(ALL_WORDS).toEqual(themes.flatMap((t) => t.words))
    expect(ALL_SENTENCES).toEqual(themes.flatMap((t) => t.sentences))
    expect(ALL_WORDS[0]).toMatchObject({ id: 'bases.hello', theme: 'bases', fr: 'bonjour' })
    expect(ALL_SENTENCES[0]!.id).toBe('bases.1')
  })

  it('gives every word and sentence an identifier unique in the corpus', () => {
    const ids = [...ALL_WORDS, ...ALL_SENTENCES].map((entry) => entry.id)
    expect(new Set(ids).size).toBe(ids.length)
  })

  // Cells corrected after a bilingual review, so that a later edit does not bring the old
  // wording back: English asks "(at) what time" as the other languages do ("à quelle heure"),
  // Russian "near" is the plain preposition, and a dictionary infinitive is imperfective.
  it.each([
    ['questions.at-what-time', 'en', '(at) what time', 'à quelle heure'],
    ['positions.near', 'ru', 'около', 'près de'],
    ['heure.to-set-the-alarm', 'ru', 'ставить будильник', 'mettre le réveil'],
  ] as const)('has %s in %s as "%s"', (id, lang, text, french) => {
    const word = ALL_WORDS.find((entry) => entry.id === id)
    expect(word?.[lang]).toBe(text)
    expect(word?.fr).toBe(french)
  })

  it('hands out the raw numbers file for answer checking', () => {
    expect(NUMBERS_THEME_TEXT).toBe(THEME_TEXTS['nombres'])
    expect(NUMBERS_THEME_TEXT).toMatch(/^zero \| zéro \|/m)
  })
})
