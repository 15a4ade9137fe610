// Content checks: every delivered theme file against the format, the plan and the writing
// conventions a program can check. A fault list names the theme and the row so it can be fixed.
import { describe, expect, it } from 'vitest'
import { CATALOG, LEVELS } from './catalog'
import { LEVEL_TOTALS, SENTENCE_ONLY_THEMES, THEME_PLAN, WORD_ONLY_THEMES } from './contentPlan'
import { frenchSpacingFaults, hasTerminalPunctuation, spanishMarkFaults } from './conventions'
import { KEPT_REPEATS } from './keptRepeats'
import { parseThemeFile, slugify, type ContentEntry, type ParsedTheme } from './themeFile'
import { THEME_TEXTS } from './themeTexts'

const present = CATALOG.filter((theme) => Object.hasOwn(THEME_TEXTS, theme.id))

function tryParse(id: string): ParsedTheme | undefined {
  try {
    return parseThemeFile(id, THEME_TEXTS[id]!)
  } catch {
    return undefined
  }
}
const parsed = new Map(present.map((theme) => [theme.id, tryParse(theme.id)]))
const parsedThemes = [...parsed].flatMap(([id, theme]) => (theme ? [{ id, ...theme }] : []))
const allSentences = parsedThemes.flatMap((theme) => theme.sentences)

const where = (entry: ContentEntry) => `${entry.id} « ${entry.en} »`

describe('theme files', () => {
  it('are all catalogue themes', () => {
    const known = new Set(CATALOG.map((theme) => theme.id))
    expect(Object.keys(THEME_TEXTS).filter((id) => !known.has(id))).toEqual([])
  })

  it.each(present.map((theme) => theme.id))('%s parses', (id) => {
    expect(() => parseThemeFile(id, THEME_TEXTS[id]!)).not.toThrow()
  })

  it.each(present.map((theme) => theme.id))('%s has "[words]" first and "[sentences]" second, or only one', (id) => {
    const headers = THEME_TEXTS[id]!.split('\n')
      .map((line) => line.trim())
      .filter((line) => line === '[words]' || line === '[sentences]')
    expect([['[words]', '[sentences]'], ['[words]'], ['[sentences]']]).toContainEqual(headers)
  })

  it('hold the planned number of words and sentences', () => {
    const counts = parsedThemes.map(({ id, words, sentences }) => [id, words.length, sentences.length])
    const planned = parsedThemes.map(({ id }) => [id, THEME_PLAN[id]!.words, THEME_PLAN[id]!.sentences])
    expect(counts).toEqual(planned)
  })

  // A level is checked once all its files exist; until then its totals are still being written.
  const complete = LEVELS.filter((level) => CATALOG.every((t) => t.level !== level || Object.hasOwn(THEME_TEXTS, t.id)))
  it.runIf(complete.length > 0).each(complete)('reach the exact totals of level %s', (level) => {
    const themes = parsedThemes.filter(({ id }) => THEME_PLAN[id]!.level === level)
    const sum = (key: 'words' | 'sentences') => themes.reduce((total, theme) => total + theme[key].length, 0)
    const { themes: themeCount, words, sentences } = LEVEL_TOTALS[level]
    expect({ themes: themes.length, words: sum('words'), sentences: sum('sentences') }).toEqual({ themes: themeCount, words, sentences })
  })

  it('use each word (English cell with its note) in one theme only, but for the repeats kept on purpose', () => {
    const themesOf = new Map<string, string[]>()
    for (const { id, words } of parsedThemes) for (const word of words) themesOf.set(word.en, [...(themesOf.get(word.en) ?? []), id])
    const repeated = [...themesOf].filter(([, ids]) => ids.length > 1)
    expect(repeated.filter(([en]) => !Object.hasOwn(KEPT_REPEATS, en)).map(([en, ids]) => `« ${en} » in ${ids.join(', ')}`)).toEqual([])
    // A kept repeat that no longer repeats is taken off the list.
    expect(Object.keys(KEPT_REPEATS).filter((en) => (themesOf.get(en)?.length ?? 0) < 2)).toEqual([])
  })

  it('keep word-only themes free of sentences and sentence-only themes free of words', () => {
    const faults = parsedThemes.flatMap(({ id, words, sentences }) => {
      if (WORD_ONLY_THEMES.includes(id) && sentences.length > 0) return [`${id}: phrases`]
      if (SENTENCE_ONLY_THEMES.includes(id) && words.length > 0) return [`${id}: mots`]
      if (!WORD_ONLY_THEMES.includes(id) && !SENTENCE_ONLY_THEMES.includes(id) && (words.length === 0 || sentences.length === 0))
        return [`${id}: il manque des mots ou des phrases`]
      return []
    })
    expect(faults).toEqual([])
  })
})

describe('words', () => {
  it('have a non-empty slug, unique within their theme', () => {
    const faults = parsedThemes.flatMap(({ words }) => {
      const seen = new Set<string>()
      return words.flatMap((word) => {
        const slug = slugify(word.en)
        if (slug === '') return [`${where(word)}: identifiant vide`]
        if (seen.has(slug)) return [`${where(word)}: identifiant en double`]
        seen.add(slug)
        return []
      })
    })
    expect(faults).toEqual([])
  })

  it('of the verb themes begin with "to " in English', () => {
    const verbThemes = parsedThemes.filter(({ id }) => /^verbes\d*$/.test(id))
    const faults = verbThemes.flatMap(({ words }) => words.filter((word) => !word.en.startsWith('to ')).map(where))
    expect(faults).toEqual([])
  })
})

describe('number words', () => {
  // Answer checking reads these exact English cells to accept digits for number words.
  const NUMBER_CELLS = [
    'zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten', 'eleven',
    'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen', 'nineteen',
    'twenty', 'twenty-one', 'twenty-two', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty',
    'ninety', 'one hundred', 'two hundred', 'five hundred', 'one thousand', 'one million',
    'first', 'second', 'third', 'fourth', 'fifth', 'sixth', 'seventh', 'eighth', 'ninth', 'tenth',
  ]

  it.runIf(parsed.has('nombres'))('are all words of nombres', () => {
    const cells = new Set(parsed.get('nombres')?.words.map((word) => word.en))
    expect(NUMBER_CELLS.filter((cell) => !cells.has(cell))).toEqual([])
  })
})

describe('sentences', () => {
  it('end with their final punctuation in every language', () => {
    const faults = allSentences.flatMap((sentence) =>
      (['en', 'fr', 'it', 'es', 'de', 'ru', 'nl'] as const)
        .filter((lang) => !hasTerminalPunctuation(sentence[lang]))
        .map((lang) => `${where(sentence)} [${lang}] ${sentence[lang]}`),
    )
    expect(faults).toEqual([])
  })

  it('put a space before "?", "!", ":" and ";" in French', () => {
    const faults = allSentences.flatMap((s) => frenchSpacingFaults(s.fr).map((fault) => `${where(s)}: ${s.fr} — ${fault}`))
    expect(faults).toEqual([])
  })

  it('open every Spanish question with "¿" and every exclamation with "¡"', () => {
    const faults = allSentences.flatMap((s) => spanishMarkFaults(s.es).map((fault) => `${where(s)}: ${s.es} — ${fault}`))
    expect(faults).toEqual([])
  })
})
