import { mkdtempSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { join } from 'node:path'
import summaries from 'virtual:theme-summaries'
import { afterAll, describe, expect, it } from 'vitest'
import { usableByTheme } from '../games/pairCatalog'
import { isThemeReleased } from '../shell/release'
import { AVAILABLE_THEMES } from './availableThemes'
import { CATALOG } from './catalog'
import { buildCorpus } from './corpus'
import { CONTENT_COLUMNS, ThemeFileError } from './themeFile'
import { usableWordIdsOf } from './themeSummaries'
import { summarizeTheme, usableWordIds } from './themeSummary'
import { summarizeThemeFolder } from './themeSummaryPlugin'
import { THEME_TEXTS } from './themeTexts'

const PAIRS = CONTENT_COLUMNS.flatMap((native) => CONTENT_COLUMNS.map((target) => [native, target] as const))

describe('the bundled theme summaries', () => {
  it('summarise every bundled theme file', () => {
    expect(Object.keys(summaries).sort()).toEqual(Object.keys(THEME_TEXTS).sort())
  })

  it('offer the themes the corpus offers', () => {
    expect(AVAILABLE_THEMES).toEqual(buildCorpus(CATALOG, THEME_TEXTS, isThemeReleased).themes)
    expect(AVAILABLE_THEMES.length).toBeGreaterThan(0)
  })

  it('give, for every theme and pair, the ids of the words the games use', () => {
    for (const [native, target] of PAIRS) {
      const usable = usableByTheme('words', native, target)
      for (const theme of AVAILABLE_THEMES) {
        const expected = (usable.get(theme.id) ?? []).map((entry) => entry.id)
        expect(usableWordIdsOf(theme.id, native, target), `${theme.id} ${native}→${target}`).toEqual(expected)
      }
    }
  })
})

const row = (cells: string[]) => cells.join(' | ')

describe('summarizeTheme', () => {
  // en, fr, it, es, de, ru, nl
  const text = [
    '# Fixture',
    '[words]',
    row(['taxi', 'le taxi', 'il taxi', 'el taxi', 'das Taxi', 'такси', 'de taxi']),
    row(['hotel', "l'hôtel", 'albergo', 'hotel', 'Hotel', 'отель', 'hotel']),
    row(['bread', 'pain', 'pane', 'pan', 'Brot', 'хлеб', 'brood']),
    '[sentences]',
    row(['Hello.', 'Bonjour.', 'Ciao.', 'Hola.', 'Hallo.', 'Привет.', 'Hallo.']),
  ].join('\n')
  const summary = summarizeTheme('trip', text)

  it.each([
    ['en', 'fr', ['trip.bread']],
    ['fr', 'en', ['trip.bread']],
    ['en', 'it', ['trip.hotel', 'trip.bread']],
    ['it', 'ru', ['trip.taxi', 'trip.hotel', 'trip.bread']],
    ['es', 'nl', ['trip.taxi', 'trip.bread']],
    ['de', 'de', []],
  ] as const)('%s → %s leaves out the words alike on both sides', (native, target, expected) => {
    expect(usableWordIds('trip', summary, native, target)).toEqual(expected)
  })

  it('has nothing for a theme without a summary', () => {
    expect(usableWordIds('trip', undefined, 'fr', 'en')).toEqual([])
  })

  it('rejects an invalid row as the corpus does', () => {
    expect(() => summarizeTheme('bad', '[words]\nonly | two')).toThrow(ThemeFileError)
  })
})

describe('summarizeThemeFolder', () => {
  const folder = mkdtempSync(join(tmpdir(), 'theme-summaries-'))
  afterAll(() => rmSync(folder, { recursive: true, force: true }))

  it('summarises each theme file by id and skips other files', () => {
    writeFileSync(join(folder, 'alpha.txt'), '[words]\n' + row(['one', 'un', 'uno', 'uno', 'eins', 'один', 'een']))
    writeFileSync(join(folder, 'notes.md'), 'not a theme')
    expect(summarizeThemeFolder(folder)).toEqual({ alpha: { words: ['one'], alike: { 'it-es': [0] } } })
  })

  it('fails on an invalid theme file, so that no build carries one', () => {
    writeFileSync(join(folder, 'broken.txt'), '[words]\nhello | bonjour\n')
    expect(() => summarizeThemeFolder(folder)).toThrow(ThemeFileError)
  })
})
