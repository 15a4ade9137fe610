// The delivered bank: every item sound, every explanation and gloss readable in every interface
// language, and the counts of each topic and language as delivered.

import { describe, expect, it } from 'vitest'
import { LANG_CODES } from '../../shell/languages'
import { ARTICLE_CHOICES } from './families'
import { EXPLANATION_REGISTRY, EXPLANATION_TABLE, explanationIn, GLOSS_TABLE, glossIn, GRAMMAR_ITEMS, GRAMMAR_TOPICS, grammarItemsFor } from './index'
import { ruleNumberOf } from './localise'
import { TRANSLATED_LANGS } from './types'

const loaded = LANG_CODES.filter((lang) => GRAMMAR_ITEMS.some((item) => item.lang === lang))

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

  it.skipIf(!loaded.includes('es'))('gives every Spanish article item exactly "el" and "la"', () => {
    for (const item of grammarItemsFor('articles', 'es')) expect([...item.choices].sort()).toEqual(['el', 'la'])
  })

  it.skipIf(!loaded.includes('it'))('glosses the Italian "___ gatto" as "(cat)" in English and explains it in English', () => {
    const gatto = grammarItemsFor('articles', 'it').find((item) => item.prompt === '___ gatto')!
    expect(gatto.gloss).toBe('chat')
    expect(glossIn('en', gatto.gloss!)).toBe('cat')
    expect(explanationIn('en', gatto.explanation)).toMatch(/^"gatto": /)
  })
})
