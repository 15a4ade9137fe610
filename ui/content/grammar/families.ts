// Helpers the language modules write their items with. Each family fixes the shape of its
// prompt and choices; the answer is always listed first, and the game shuffles the choices.

import type { LangCode } from '../../shell/languages'
import type { GrammarTopicId } from './topics'
import { GrammarBankError } from './errors'
import type { ItemSource, TableRow } from './types'

/** The article choices of each language; Russian has no article and shows the gender with "my". */
export const ARTICLE_CHOICES: Readonly<Record<LangCode, readonly string[]>> = {
  fr: ['le', 'la', 'les'],
  it: ['il', 'lo', 'la'],
  es: ['el', 'la'],
  de: ['der', 'die', 'das'],
  en: ['a', 'an'],
  ru: ['мой', 'моя', 'моё'],
  nl: ['de', 'het'],
}

/** The answer first, then the other choices in their usual order. */
function answerFirst(answer: string, all: readonly string[]): string[] {
  return [answer, ...all.filter((choice) => choice !== answer)]
}

/** "___ noun" with the language's article choices; the gloss is the French noun. */
export function article(lang: LangCode, noun: string, answer: string, explanation: string, gloss?: string): ItemSource {
  const item: ItemSource = { topic: 'articles', prompt: `___ ${noun}`, choices: answerFirst(answer, ARTICLE_CHOICES[lang]), answer, explanation }
  if (gloss !== undefined) item.gloss = gloss
  return item
}

/** The bare singular; choices: the plural, the singular, the plural with its last letter doubled. */
export function plural(singular: string, pluralForm: string, explanation: string): ItemSource {
  const doubled = pluralForm + pluralForm.slice(-1)
  return { topic: 'pluriel', prompt: singular, choices: [pluralForm, singular, doubled], answer: pluralForm, explanation }
}

/**
 * "<Subject> ___ (<infinitive>)" with four person forms, the right one first. The explanation
 * names the verb, the subject as written here and the form.
 */
export function conjugation(subject: string, infinitive: string, forms: readonly [string, string, string, string]): ItemSource {
  const prompt = `${subject.charAt(0).toLocaleUpperCase()}${subject.slice(1)} ___ (${infinitive})`
  return {
    topic: 'conjugaison',
    prompt,
    choices: forms,
    answer: forms[0],
    explanation: `« ${infinitive} » au présent, ${subject} : « ${forms[0]} ».`,
  }
}

/** Any other family: the prompt, the choices with the answer first, the rule. */
export function exercise(topic: GrammarTopicId, prompt: string, choices: readonly string[], explanation: string, gloss?: string): ItemSource {
  const item: ItemSource = { topic, prompt, choices, answer: choices[0]!, explanation }
  if (gloss !== undefined) item.gloss = gloss
  return item
}

/** Marks items of an older topic as part of the extended set of release 2.1.0. */
export function extended(items: readonly ItemSource[]): ItemSource[] {
  return items.map((item) => ({ ...item, extended: true }))
}

/**
 * The rows of one module's part of the fixed explanation table, and `row` to add one and get its
 * French text. Building the module's items again adds nothing twice; the same French text with
 * other translations is refused as a duplicate.
 */
export function tableBuilder(): { table: TableRow[]; row: (...texts: TableRow) => string } {
  const table: TableRow[] = []
  const byFrench = new Map<string, TableRow>()
  function row(...texts: TableRow): string {
    const known = byFrench.get(texts[0])
    if (known === undefined) {
      byFrench.set(texts[0], texts)
      table.push(texts)
    } else if (known.join('\u0000') !== texts.join('\u0000')) {
      throw new GrammarBankError(`explication en double : ${texts[0]}`)
    }
    return texts[0]
  }
  return { table, row }
}
