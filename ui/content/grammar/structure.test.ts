import { describe, expect, it } from 'vitest'
import { createReleaseGate } from '../../shell/release'
import { buildGrammarBank, checkItem, isItemOffered } from './build'
import { article, conjugation, exercise, extended, plural, tableBuilder } from './families'
import { localiseExplanation, localiseGloss, PATTERN_RULES, ruleNumberOf } from './localise'
import { ExplanationRegistry, tableOf } from './registry'
import type { ItemSource, LanguageContent, Translations } from './types'

const SIX: Translations = ['en', 'it', 'es', 'de', 'ru', 'nl']

describe('building an item', () => {
  it('numbers items and keeps a gloss only when one is given', () => {
    const source = exercise('negation', 'Je parle.', ['Je ne parle pas.', 'Je parle pas ne.'], 'Ne … pas.')
    expect(checkItem(source, 'fr', 7)).toEqual({
      id: 'g7', topic: 'negation', lang: 'fr', prompt: 'Je parle.',
      choices: ['Je ne parle pas.', 'Je parle pas ne.'], answer: 'Je ne parle pas.', explanation: 'Ne … pas.',
    })
    expect('gloss' in checkItem(source, 'fr', 1)).toBe(false)
    expect(checkItem(article('it', 'gatto', 'il', 'x', 'chat'), 'it', 1).gloss).toBe('chat')
  })

  it.each([
    [
      { topic: 'pluriel', prompt: 'chat', choices: ['chats', 'chat', 'chats'], answer: 'chats', explanation: 'x' },
      'choix en double : ["chats","chat","chats"] (chat)',
    ],
    [
      { topic: 'articles', prompt: '___ casa', choices: ['el', 'la'], answer: 'los', explanation: 'x' },
      'réponse absente des choix : los not in ["el","la"] (___ casa)',
    ],
  ] as [ItemSource, string][])('stops loading on a faulty item: %#', (source, message) => {
    expect(() => checkItem(source, 'fr', 1)).toThrow(message)
  })
})

describe('item families', () => {
  it('gives a Spanish article exactly "el" and "la", an English one "a" and "an"', () => {
    expect(article('es', 'casa', 'la', 'x').choices).toEqual(['la', 'el'])
    expect(article('en', 'apple', 'an', 'x').choices).toEqual(['an', 'a'])
    expect(article('ru', 'окно', 'моё', 'x').choices).toEqual(['моё', 'мой', 'моя'])
  })

  it('offers the plural, the singular and the plural with its last letter doubled', () => {
    expect(plural('chat', 'chats', 'x').choices).toEqual(['chats', 'chat', 'chatss'])
    expect(plural('chat', 'chats', 'x').prompt).toBe('chat')
  })

  it('writes a conjugation prompt with the subject capitalised and a rule-5 explanation', () => {
    const item = conjugation('je', 'parler', ['parle', 'parles', 'parlons', 'parlent'])
    expect(item.prompt).toBe('Je ___ (parler)')
    expect(item.explanation).toBe('« parler » au présent, je : « parle ».')
    expect(ruleNumberOf(item.explanation)).toBe(5)
  })
})

describe('explanation registry', () => {
  it('gives the French text back and refuses it a second time, whatever its translations', () => {
    const registry = new ExplanationRegistry()
    expect(registry.register('Règle.', SIX)).toBe('Règle.')
    expect(() => registry.register('Règle.', ['a', 'b', 'c', 'd', 'e', 'f'])).toThrow('explication en double : Règle.')
    expect(registry.get('Règle.')).toEqual(SIX)
  })

  it('refuses a fixed table listing a text twice', () => {
    expect(() => tableOf([['x', ...SIX], ['x', ...SIX]])).toThrow('explication en double : x')
  })
})

describe('localising an explanation', () => {
  const table = tableOf([['« an » devant un son de voyelle.', 'EN', 'IT', 'ES', 'DE', 'RU', 'NL']])
  const registry = new ExplanationRegistry()
  registry.register('Le futur proche : aller + infinitif.', ['Near future', 'Futuro prossimo', 'Futuro próximo', 'Nahe Zukunft', 'Ближайшее будущее', 'Nabije toekomst'])
  const sources = { table, registry }

  it.each([
    ['fr', 'Une explication inconnue.', 'Une explication inconnue.'],
    ['de', 'Une explication inconnue.', undefined],
    ['nl', '« an » devant un son de voyelle.', 'NL'],
    ['ru', 'Le futur proche : aller + infinitif.', 'Ближайшее будущее'],
    ['en', '« parler » au présent, je : « parle ».', '"parler" in the present tense, je: "parle".'],
    ['de', '« gatto » : nom masculin.', '„gatto“: männliches Nomen.'],
    ['en', '« chat » : nom masculin, un seul.', '"chat": masculine noun, singular.'],
    ['es', '« luna » : nom féminin.', '«luna»: sustantivo femenino.'],
    ['en', '« Haus » : nom neutre — le genre allemand s\'apprend avec chaque mot, il n\'y a pas de règle fiable.',
      '"Haus": neuter noun — German gender is learned with each word, there is no reliable rule.'],
    ['en', 'Pluriel en « -e » (parfois avec un umlaut : Stuhl → Stühle) — l\'un des cinq types de pluriel allemands, à apprendre par cœur avec chaque mot.',
      'Plural in "-e" (sometimes with an umlaut: Stuhl → Stühle) — one of the five German plural types, to be learned by heart with each word.'],
    ['en', '« окно » : nom neutre — le russe n\'a pas d\'article : le genre se voit à la terminaison.',
      '"окно": neuter noun — Russian has no articles: the gender shows in the ending (consonant: masculine; -а, -я: feminine; -о, -е: neuter).'],
    ['it', 'Comparatif irrégulier : good → better.', 'Comparativo irregolare: good → better.'],
    ['en', '« huis » : mot en « het » (neutre) — le néerlandais n\'a que deux articles, à apprendre avec chaque nom.',
      '"huis": a "het" word (neuter) — Dutch has only two articles, learned with each noun.'],
    ['de', '« tafel » : mot en « de » (masculin ou féminin) — le néerlandais n\'a que deux articles, à apprendre avec chaque nom.',
      '„tafel“: ein „de“-Wort (männlich oder weiblich) — das Niederländische hat nur zwei Artikel, die man mit jedem Nomen lernt.'],
    ['nl', 'On ajoute -er : Kind → Kinder.', 'Voeg -er toe: Kind → Kinder.'],
    ['ru', 'Irrégulier : mouse → mice.', 'Неправильная форма: mouse → mice.'],
    // A rule anchored at the end does not take a longer text.
    ['en', 'Irrégulier : mouse → mice. Retenez-le.', undefined],
    // The narrow no-break space of French typography matches like an ordinary space.
    ['en', '« parler » au présent, tu\u202f: « parles ».', '"parler" in the present tense, tu: "parles".'],
  ] as const)('in %s: %s', (lang, french, expected) => {
    expect(localiseExplanation(lang, french, sources)).toBe(expected)
  })

  it('prefers the table to a rule that would match', () => {
    const text = 'Irrégulier : child → children.'
    expect(localiseExplanation('en', text, { table: tableOf([[text, 'EN', 'IT', 'ES', 'DE', 'RU', 'NL']]), registry })).toBe('EN')
  })

  it('tries the rules in order: a singular noun takes rule 1, not rule 2', () => {
    expect(ruleNumberOf('« chat » : nom masculin, un seul.')).toBe(1)
    expect(ruleNumberOf('« chat » : nom masculin.')).toBe(2)
    expect(PATTERN_RULES).toHaveLength(10)
  })

  it('writes every rule in every language without an unfilled part', () => {
    for (const candidate of PATTERN_RULES) {
      for (const sentence of Object.values(candidate.sentences)) {
        const text = sentence(['X', 'masculin', 'Y'])
        expect(text).not.toMatch(/undefined/)
        expect(text).toContain('X')
      }
    }
  })
})

describe('localising a gloss', () => {
  const glosses = tableOf([['chat', 'cat', 'gatto', 'gato', 'Katze', 'кошка', 'kat']])
  it.each([
    ['fr', 'chat', 'chat'],
    ['en', 'chat', 'cat'],
    ['ru', 'chat', 'кошка'],
    ['en', 'chien', undefined],
  ] as const)('%s %s → %s', (lang, gloss, expected) => {
    expect(localiseGloss(lang, gloss, glosses)).toBe(expected)
  })
})

describe('release gating', () => {
  const older = exercise('passe', 'p1', ['a', 'b', 'c'], 'x')
  const [newer] = extended([exercise('passe', 'p2', ['a', 'b', 'c'], 'y')])
  const future = exercise('futur', 'f1', ['a', 'b', 'c'], 'z')
  const articles = article('fr', 'chat', 'le', 'w')

  it.each([
    ['1.3.0', [true, false, false, false]],
    ['1.8.0', [true, true, false, false]],
    ['2.0.0', [true, true, false, false]],
    ['2.1.0', [true, true, true, true]],
    ['2.3.4', [true, true, true, true]],
  ] as const)('with release %s offers articles, older past, extended past, future: %j', (release, expected) => {
    const gate = createReleaseGate(release)
    expect([articles, older, newer!, future].map((item) => isItemOffered(item, gate))).toEqual(expected)
  })

  it('numbers only the offered items but checks and registers every item', () => {
    const content = (extra: ItemSource): LanguageContent => ({
      lang: 'fr',
      table: [],
      items: (register) => [
        articles,
        { ...future, explanation: register('Futur.', SIX) },
        older,
        extra,
      ],
    })
    const gate = createReleaseGate('1.8.0')
    const bank = buildGrammarBank([content(articles)], gate)
    expect(bank.items.map((item) => [item.id, item.prompt])).toEqual([['g1', '___ chat'], ['g2', 'p1'], ['g3', '___ chat']])
    expect(bank.registry.has('Futur.')).toBe(true)
    const faulty = { ...future, choices: ['a', 'a', 'c'] }
    expect(() => buildGrammarBank([content(faulty)], gate)).toThrow('choix en double')
  })
})

describe('a module\'s table rows', () => {
  it('are added once however often the items are built, and a conflicting row is refused', () => {
    const { table, row } = tableBuilder()
    const build = () => row('Règle.', ...SIX)
    build()
    build()
    expect(table).toHaveLength(1)
    expect(() => row('Règle.', 'other', 'it', 'es', 'de', 'ru', 'nl')).toThrow('explication en double : Règle.')
  })
})
