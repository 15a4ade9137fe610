// The grammar bank: topics, items, the explanation registry and the fixed translation tables,
// built once when the module is first imported and never modified afterwards.

import type { LangCode } from '../../shell/languages'
import { isGrammarReleased, isReleaseAtLeast } from '../../shell/release'
import { buildGrammarBank } from './build'
import { LANGUAGE_CONTENTS } from './contents'
import { GLOSS_ROWS } from './glosses'
import { localiseExplanation, localiseGloss } from './localise'
import { tableOf } from './registry'
import { GRAMMAR_TOPIC_ROWS, type GrammarTopic, type GrammarTopicId } from './topics'
import type { GrammarItem } from './types'

export { GrammarBankError } from './errors'
export type { GrammarTopic, GrammarTopicId } from './topics'
export type { GrammarItem } from './types'

const bank = buildGrammarBank(LANGUAGE_CONTENTS, { isGrammarReleased, isReleaseAtLeast })

/** The fixed explanation table of the earlier items. */
export const EXPLANATION_TABLE = tableOf(bank.tableRows)
/** The fixed gloss table. */
export const GLOSS_TABLE = tableOf(GLOSS_ROWS)
/** The explanations of the extended set with their translations. */
export const EXPLANATION_REGISTRY = bank.registry

/** The topics this release offers, in their fixed order. */
export const GRAMMAR_TOPICS: readonly GrammarTopic[] = Object.freeze(
  GRAMMAR_TOPIC_ROWS.filter((row) => isGrammarReleased(row.id)).map(({ id, name, icon, description }) => ({ id, name, icon, description })),
)

/** Every offered item, in load order. */
export const GRAMMAR_ITEMS: readonly GrammarItem[] = bank.items

const byTopicAndLang = new Map<string, GrammarItem[]>()
for (const item of GRAMMAR_ITEMS) {
  const key = `${item.topic}:${item.lang}`
  const group = byTopicAndLang.get(key)
  if (group) group.push(item)
  else byTopicAndLang.set(key, [item])
}

/** The items of one topic for one target language, in bank order. */
export function grammarItemsFor(topic: GrammarTopicId | string, lang: LangCode): readonly GrammarItem[] {
  return byTopicAndLang.get(`${topic}:${lang}`) ?? []
}

const sources = { table: EXPLANATION_TABLE, registry: EXPLANATION_REGISTRY }

/** A French explanation in the given language, or undefined when nothing translates it. */
export function explanationIn(lang: LangCode, french: string): string | undefined {
  return localiseExplanation(lang, french, sources)
}

/** A French gloss in the given language, or undefined when the gloss table lacks it. */
export function glossIn(lang: LangCode, french: string): string | undefined {
  return localiseGloss(lang, french, GLOSS_TABLE)
}
