// Building the bank from the language modules: every item checked and numbered in load order.
// Pure, so that tests load their own fixtures exactly as the application loads its content.

import { GrammarBankError } from './errors'
import { ExplanationRegistry } from './registry'
import { EXTENDED_RELEASE, GRAMMAR_TOPIC_ROWS } from './topics'
import type { GrammarItem, ItemSource, LanguageContent, TableRow } from './types'

export interface ReleaseRules {
  isGrammarReleased(topic: string): boolean
  isReleaseAtLeast(version: string): boolean
}

export interface GrammarBank {
  items: readonly GrammarItem[]
  registry: ExplanationRegistry
  /** Rows of the fixed explanation table, language module by language module. */
  tableRows: readonly TableRow[]
}

/** Checks one item and gives it the next identifier; throws on a duplicate or a missing answer. */
export function checkItem(source: ItemSource, lang: GrammarItem['lang'], sequence: number): GrammarItem {
  const { choices, answer, prompt } = source
  if (new Set(choices).size !== choices.length) {
    throw new GrammarBankError(`choix en double : ${JSON.stringify(choices)} (${prompt})`)
  }
  if (!choices.includes(answer)) {
    throw new GrammarBankError(`réponse absente des choix : ${answer} not in ${JSON.stringify(choices)} (${prompt})`)
  }
  const item: GrammarItem = {
    id: `g${sequence}`,
    topic: source.topic,
    lang,
    prompt,
    choices: Object.freeze([...choices]),
    answer,
    explanation: source.explanation,
  }
  if (source.gloss !== undefined) item.gloss = source.gloss
  return Object.freeze(item)
}

const TOPIC_RELEASE = new Map(GRAMMAR_TOPIC_ROWS.map((row) => [row.id, row.release]))

/** Whether the running release offers an item: its topic is offered, and the extended set is. */
export function isItemOffered(source: ItemSource, rules: ReleaseRules): boolean {
  if (!rules.isGrammarReleased(source.topic)) return false
  const extended = source.extended === true || TOPIC_RELEASE.get(source.topic) === EXTENDED_RELEASE
  return !extended || rules.isReleaseAtLeast(EXTENDED_RELEASE)
}

/**
 * Builds every language's items in module order. Every item is checked and every explanation
 * registered, offered or not, so a faulty item stops loading in every release; only the
 * offered items are numbered and kept.
 */
export function buildGrammarBank(languages: readonly LanguageContent[], rules: ReleaseRules): GrammarBank {
  const registry = new ExplanationRegistry()
  const register = registry.register.bind(registry)
  const items: GrammarItem[] = []
  const tableRows: TableRow[] = []
  for (const language of languages) {
    const sources = language.items(register)
    // A module may add its table rows while it builds its items.
    tableRows.push(...language.table)
    for (const source of sources) {
      const item = checkItem(source, language.lang, items.length + 1)
      if (isItemOffered(source, rules)) items.push(item)
    }
  }
  return { items: Object.freeze(items), registry, tableRows }
}
