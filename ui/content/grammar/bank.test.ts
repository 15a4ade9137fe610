// The delivered bank: every item sound, every explanation and gloss readable in every interface
// language, and the counts of each topic and language as delivered.

import { describe, expect, it } from 'vitest'
import { LANG_CODES } from '../../shell/languages'
import { createReleaseGate } from '../../shell/release'
import { buildGrammarBank } from './build'
import { LANGUAGE_CONTENTS } from './contents'
import { ARTICLE_CHOICES } from './families'
import { EXPLANATION_REGISTRY, EXPLANATION_TABLE, explanationIn, GLOSS_TABLE, glossIn, GRAMMAR_ITEMS, GRAMMAR_TOPICS, grammarItemsFor } from './index'
import { ruleNumberOf } from './localise'
import { TRANSLATED_LANGS } from './types'

describe('the delivered items', () => {
  it('are numbered g1, g2… in load order', () => {
    expect(GRAMMAR_ITEMS.map((item) => item.id)).toEqual(GRAMMAR_ITEMS.map((_, index) => `g${index + 1}`))
  })

  it('keep their answer first and their choices distinct', () => {
    const faulty = GRAMMAR_ITEMS.filter((item) => item.choices[0] !== item.answer || new Set(item.choices).size !== item.choices.length)
    expect(faulty).toEqual([])
  })

  it('follow the families: article choices by language, three plural choices, four person forms, three otherwise', () => {
    const faulty = GRAMMAR_ITEMS.filter((item) => {
      switch (item.topic) {
        case 'articles':
          return !item.prompt.startsWith('___ ') || [...item.choices].sort().join() !== [...ARTICLE_CHOICES[item.lang]].sort().join()
        case 'pluriel':
          return item.choices.length !== 3 || item.choices[1] !== item.prompt || item.choices[2] !== item.answer + item.answer.slice(-1)
        case 'conjugaison':
          return item.choices.length !== 4 || !/^\S.* ___ \(.+\)$/.test(item.prompt) || ruleNumberOf(item.explanation) !== 5
        default:
          return item.choices.length !== 3
      }
    })
    expect(faulty.map((item) => `${item.lang} ${item.prompt}`)).toEqual([])
  })

  it('mark a gap in every prompt that needs one', () => {
    const gapTopics = new Set(['articles', 'conjugaison', 'passe', 'comparatifs', 'futur', 'pronoms', 'possessifs', 'prepositions', 'imperatif'])
    const faulty = GRAMMAR_ITEMS.filter((item) => gapTopics.has(item.topic) && !item.prompt.includes('___'))
    expect(faulty.map((item) => `${item.lang} ${item.prompt}`)).toEqual([])
    const order = GRAMMAR_ITEMS.filter((item) => item.topic === 'ordre' && !item.prompt.includes(' / '))
    expect(order).toEqual([])
  })

  it('carry a gloss exactly where the families want one', () => {
    const faulty = GRAMMAR_ITEMS.filter((item) => {
      if (item.lang === 'fr' || item.topic !== 'articles') return false
      return item.gloss === undefined
    })
    expect(faulty.map((item) => `${item.lang} ${item.prompt}`)).toEqual([])
    expect(GRAMMAR_ITEMS.filter((item) => item.lang === 'fr' && item.gloss !== undefined)).toEqual([])
    const extendedTopics = new Set(['futur', 'pronoms', 'possessifs', 'prepositions', 'imperatif', 'ordre'])
    expect(GRAMMAR_ITEMS.filter((item) => extendedTopics.has(item.topic) && item.gloss !== undefined)).toEqual([])
  })
})

describe('reading the bank in every interface language', () => {
  it.each(TRANSLATED_LANGS)('translates every explanation into %s by the table, the registry or a rule', (lang) => {
    const untranslated = GRAMMAR_ITEMS.filter((item) => {
      const text = explanationIn(lang, item.explanation)
      return text === undefined || text.trim() === '' || text === item.explanation
    })
    expect(untranslated.map((item) => `${item.lang} ${item.explanation}`)).toEqual([])
  })

  it.each(TRANSLATED_LANGS)('translates every gloss into %s', (lang) => {
    const untranslated = GRAMMAR_ITEMS.filter((item) => item.gloss !== undefined && !glossIn(lang, item.gloss))
    expect(untranslated.map((item) => `${item.lang} ${item.gloss}`)).toEqual([])
  })

  it('uses every row of the fixed tables', () => {
    const explanations = new Set(GRAMMAR_ITEMS.map((item) => item.explanation))
    const glosses = new Set(GRAMMAR_ITEMS.flatMap((item) => (item.gloss === undefined ? [] : [item.gloss])))
    expect([...EXPLANATION_TABLE.keys()].filter((text) => !explanations.has(text))).toEqual([])
    expect([...EXPLANATION_REGISTRY.keys()].filter((text) => !explanations.has(text))).toEqual([])
    expect([...GLOSS_TABLE.keys()].filter((text) => !glosses.has(text))).toEqual([])
  })
})

describe('edge cases of the delivered bank', () => {
  it('offers every topic in the current release', () => {
    expect(GRAMMAR_TOPICS.map((topic) => topic.id)).toEqual([
      'articles', 'pluriel', 'conjugaison', 'negation', 'passe', 'comparatifs',
      'futur', 'pronoms', 'possessifs', 'prepositions', 'imperatif', 'ordre',
    ])
  })

  it('gives the French plural item "chat" the choices chats, chat, chatss', () => {
    const chat = grammarItemsFor('pluriel', 'fr').find((item) => item.prompt === 'chat')
    expect(chat?.choices).toEqual(['chats', 'chat', 'chatss'])
  })

  it('gives every Spanish article item exactly "el" and "la"', () => {
    for (const item of grammarItemsFor('articles', 'es')) expect([...item.choices].sort()).toEqual(['el', 'la'])
  })

  it('glosses the Italian "___ gatto" as "(cat)" in English and explains it in English', () => {
    const gatto = grammarItemsFor('articles', 'it').find((item) => item.prompt === '___ gatto')!
    expect(gatto.gloss).toBe('chat')
    expect(glossIn('en', gatto.gloss!)).toBe('cat')
    expect(explanationIn('en', gatto.explanation)).toMatch(/^"gatto": /)
  })
})

// Items per topic and language, as delivered.
const COUNTS: Record<string, readonly number[]> = {
  //            fr  en  it  es  de  ru  nl
  articles:    [10, 12, 10, 10, 10, 10, 10],
  pluriel:     [10, 10, 10, 10, 10, 10, 10],
  conjugaison: [10, 10, 10, 10, 10, 10, 10],
  negation:    [8, 8, 8, 8, 8, 8, 8],
  passe:       [12, 12, 12, 12, 12, 13, 12],
  comparatifs: [12, 12, 12, 12, 12, 13, 12],
  futur:       [8, 8, 8, 8, 8, 8, 8],
  pronoms:     [8, 8, 8, 8, 8, 8, 8],
  possessifs:  [8, 8, 8, 8, 8, 8, 8],
  prepositions: [8, 8, 8, 8, 8, 8, 8],
  imperatif:   [8, 8, 8, 8, 8, 8, 8],
  ordre:       [8, 8, 8, 8, 8, 6, 8],
}

describe('the delivered counts', () => {
  it('has 772 items, each topic and language as delivered', () => {
    const counts = Object.fromEntries(
      Object.keys(COUNTS).map((topic) => [topic, LANG_CODES.map((lang) => grammarItemsFor(topic, lang).length)]),
    )
    expect(counts).toEqual(COUNTS)
    expect(GRAMMAR_ITEMS).toHaveLength(772)
  })

  it('has 132 rows in the explanation table and 101 in the gloss table, each with six translations', () => {
    expect(EXPLANATION_TABLE.size).toBe(132)
    expect(GLOSS_TABLE.size).toBe(101)
    for (const table of [EXPLANATION_TABLE, GLOSS_TABLE]) {
      expect([...table.values()].filter((translations) => translations.length !== 6 || translations.some((text) => text.trim() === ''))).toEqual([])
    }
  })

  it.each([
    ['1.3.0', { articles: 72, pluriel: 70 }],
    ['1.8.0', { articles: 72, pluriel: 70, conjugaison: 70, negation: 56, passe: 57, comparatifs: 57 }],
    ['2.1.0', Object.fromEntries(Object.entries(COUNTS).map(([topic, row]) => [topic, row.reduce((a, b) => a + b, 0)]))],
  ] as const)('offers with release %s the earlier items only, 4 past and 4 comparatives per language waiting for 2.1.0', (release, expected) => {
    const bank = buildGrammarBank(LANGUAGE_CONTENTS, createReleaseGate(release))
    const byTopic: Record<string, number> = {}
    for (const item of bank.items) byTopic[item.topic] = (byTopic[item.topic] ?? 0) + 1
    expect(byTopic).toEqual(expected)
  })

  it('glosses every earlier past and comparative item outside French, and no later one', () => {
    const earlier = buildGrammarBank(LANGUAGE_CONTENTS, createReleaseGate('2.0.0')).items
    const glossed = (items: readonly { topic: string; lang: string; gloss?: string }[]) =>
      items.filter((item) => (item.topic === 'passe' || item.topic === 'comparatifs') && item.lang !== 'fr' && item.gloss !== undefined).length
    expect(glossed(earlier)).toBe(6 * 16 + 2)
    expect(glossed(GRAMMAR_ITEMS)).toBe(6 * 16 + 2)
  })
})
