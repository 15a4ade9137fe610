// The grammar game's rules that do not need a screen: which topics the picker offers, which topic
// a stored choice stands for, the items of a round and the digit keys.

import type { GrammarItem, GrammarTopic } from '../../content/grammar'
import { shuffle, type Random } from '../items'

/** Items in one round; a topic with fewer plays them all. */
export const GRAMMAR_ROUND = 10
/** The topic used when nothing is stored and nothing is available. */
export const DEFAULT_TOPIC = 'articles'

export interface TopicCount {
  topic: GrammarTopic
  /** Items of the topic for the target language. */
  count: number
}

/** The topics with at least one item for the target language, in the bank's order. */
export function availableTopics(topics: readonly GrammarTopic[], countOf: (topicId: string) => number): TopicCount[] {
  return topics.map((topic) => ({ topic, count: countOf(topic.id) })).filter((entry) => entry.count > 0)
}

/** The stored topic when available, else the first available one, else the default. */
export function effectiveTopic(stored: string, available: readonly string[]): string {
  if (available.includes(stored)) return stored
  return available[0] ?? DEFAULT_TOPIC
}

/** The first items of a shuffle of the topic's items. */
export function roundItems(items: readonly GrammarItem[], random: Random = Math.random): GrammarItem[] {
  return shuffle(items, random).slice(0, GRAMMAR_ROUND)
}

/** The choice position a digit key names (1 to 4), when the item has that many choices. */
export function choiceIndexOfDigit(key: string, choices: number): number | undefined {
  if (!/^[1-4]$/.test(key)) return undefined
  const index = Number(key) - 1
  return index < choices ? index : undefined
}
