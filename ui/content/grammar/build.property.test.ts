import fc from 'fast-check'
import { describe, expect, it } from 'vitest'
import { LANG_CODES } from '../../shell/languages'
import { buildGrammarBank, type ReleaseRules } from './build'
import { GrammarBankError } from './errors'
import { EXTENDED_RELEASE, GRAMMAR_TOPIC_ROWS, type GrammarTopicId } from './topics'
import type { ItemSource, LanguageContent, Translations } from './types'

const text = fc.string({ unit: 'grapheme', minLength: 1, maxLength: 10 })
const translations = fc.array(text, { minLength: 6, maxLength: 6 }) as unknown as fc.Arbitrary<Translations>
const topic = fc.constantFrom(...GRAMMAR_TOPIC_ROWS.map((row) => row.id as GrammarTopicId))

// A sound item: two to four distinct choices, the answer among them.
const soundItem: fc.Arbitrary<ItemSource> = fc
  .record({
    topic,
    prompt: text,
    choices: fc.uniqueArray(text, { minLength: 2, maxLength: 4 }),
    answerAt: fc.nat(),
    explanation: text,
    gloss: fc.option(text, { nil: undefined }),
    extended: fc.option(fc.boolean(), { nil: undefined }),
  })
  .map(({ answerAt, gloss, extended, ...item }) => ({
    ...item,
    answer: item.choices[answerAt % item.choices.length]!,
    ...(gloss === undefined ? {} : { gloss }),
    ...(extended === undefined ? {} : { extended }),
  }))

// A language module whose items may register explanations (each once) while they are built.
const language = fc.record({
  lang: fc.constantFrom(...LANG_CODES),
  items: fc.array(soundItem, { maxLength: 6 }),
  registered: fc.array(fc.tuple(text, translations), { maxLength: 3 }),
})
const uniqueRegistrations = (languages: { registered: [string, Translations][] }[]) =>
  new Set(languages.flatMap((l) => l.registered.map(([french]) => french))).size ===
  languages.reduce((count, l) => count + l.registered.length, 0)

function content(generated: { lang: LanguageContent['lang']; items: ItemSource[]; registered: [string, Translations][] }): LanguageContent {
  return {
    lang: generated.lang,
    table: [],
    items: (register) => {
      for (const [french, rest] of generated.registered) register(french, rest)
      return generated.items
    },
  }
}

const rules = fc.record({ released: fc.subarray(GRAMMAR_TOPIC_ROWS.map((row) => row.id)), extended: fc.boolean() }).map(
  ({ released, extended }): ReleaseRules => ({
    isGrammarReleased: (t) => released.includes(t as GrammarTopicId),
    isReleaseAtLeast: (version) => version !== EXTENDED_RELEASE || extended,
  }),
)

describe('buildGrammarBank on generated language modules', () => {
  it('keeps the offered items in load order, numbered g1, g2…, each as written', () => {
    fc.assert(
      fc.property(fc.array(language, { maxLength: 4 }).filter(uniqueRegistrations), rules, (languages, release) => {
        const bank = buildGrammarBank(languages.map(content), release)
        const offered = languages.flatMap((l) =>
          l.items.filter((item) => {
            if (!release.isGrammarReleased(item.topic)) return false
            const topicRelease = GRAMMAR_TOPIC_ROWS.find((row) => row.id === item.topic)!.release
            const extended = item.extended === true || topicRelease === EXTENDED_RELEASE
            return !extended || release.isReleaseAtLeast(EXTENDED_RELEASE)
          }).map((item) => ({ item, lang: l.lang })),
        )
        expect(bank.items.map((item) => item.id)).toEqual(offered.map((_, i) => `g${i + 1}`))
        bank.items.forEach((item, i) => {
          const { item: source, lang } = offered[i]!
          expect(item).toEqual({
            id: `g${i + 1}`, topic: source.topic, lang, prompt: source.prompt, choices: source.choices,
            answer: source.answer, explanation: source.explanation, ...(source.gloss === undefined ? {} : { gloss: source.gloss }),
          })
        })
        expect(bank.registry.size).toBe(languages.reduce((count, l) => count + l.registered.length, 0))
      }),
    )
  })

  it('refuses, in every release, an item with a repeated choice or an answer outside its choices', () => {
    const faulty = fc.oneof(
      soundItem.map((item) => ({ ...item, choices: [...item.choices, item.choices[0]!] })),
      soundItem.filter((item) => item.choices.length > 2).map((item) => ({ ...item, choices: item.choices.filter((c) => c !== item.answer) })),
    )
    fc.assert(
      fc.property(fc.array(soundItem, { maxLength: 4 }), faulty, fc.nat(), rules, (items, bad, at, release) => {
        const all = [...items]
        all.splice(at % (items.length + 1), 0, bad)
        expect(() => buildGrammarBank([content({ lang: 'fr', items: all, registered: [] })], release)).toThrow(GrammarBankError)
      }),
    )
  })

  it('refuses an explanation registered twice', () => {
    fc.assert(
      fc.property(fc.array(language, { minLength: 1, maxLength: 3 }), text, translations, (languages, french, rest) => {
        const twice = languages.map((l, i) => ({ ...l, registered: i === 0 ? [[french, rest], ...l.registered, [french, rest]] as [string, Translations][] : l.registered }))
        expect(() => buildGrammarBank(twice.map(content), { isGrammarReleased: () => true, isReleaseAtLeast: () => true })).toThrow(GrammarBankError)
      }),
    )
  })
})
