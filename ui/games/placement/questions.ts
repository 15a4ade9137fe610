// The questions of the placement test: which words or sentences each level offers, a question
// made from them without repeating an item within the test, and how a written answer is judged.

import { ALL_SENTENCES, ALL_WORDS, AVAILABLE_THEMES, LEVELS, type ContentEntry, type ContentLang, type Level } from '../../content'
import { checkSentence, compareAnswer, sameWord, tokenize, wordKey } from '../answers'
import { shuffle, type Random } from '../items'
import type { Skill } from './staircase'

const DISTRACTORS = 3
/** A written answer of at most this many expected words is judged strictly. */
const STRICT_WORDS = 2
export const MAX_SENTENCE_WORDS: Readonly<Record<Level, number>> = { A1: 6, A2: 9, B1: 12, B2: 16, C1: 22 }

export type ItemKind = 'words' | 'sentences'

export const CHOICE_SKILLS: readonly Skill[] = ['vocabulaire', 'lecture', 'ecoute']

export interface PlacementQuestion {
  skill: Skill
  level: Level
  item: ContentEntry
  /** The item and its distractors in random order; the item alone when the answer is produced. */
  choices: ContentEntry[]
}

const LEVEL_OF_THEME = new Map(AVAILABLE_THEMES.map((theme) => [theme.id, theme.level]))

/** The levels with at least one available theme, lowest first. */
export const TEST_LEVELS: readonly Level[] = LEVELS.filter((level) => AVAILABLE_THEMES.some((theme) => theme.level === level))

export function itemKind(skill: Skill, level: Level): ItemKind {
  if (skill === 'vocabulaire') return 'words'
  if (skill === 'lecture') return 'sentences'
  return level === 'A1' ? 'words' : 'sentences'
}

export interface Pair {
  native: ContentLang
  target: ContentLang
}

/** A level's words (those that are not the same word in both languages) or its sentences short
 * enough for the level. */
export function itemPool(level: Level, kind: ItemKind, pair: Pair, words = ALL_WORDS, sentences = ALL_SENTENCES): ContentEntry[] {
  if (kind === 'words') {
    return words.filter((entry) => LEVEL_OF_THEME.get(entry.theme) === level && !sameWord(entry[pair.native], entry[pair.target]))
  }
  return sentences.filter((entry) => LEVEL_OF_THEME.get(entry.theme) === level && tokenize(entry[pair.target]).length <= MAX_SENTENCE_WORDS[level])
}

/** Up to three other entries whose native meaning differs from the item's and from each other,
 * and whose target text differs from the item's. */
function distractors(item: ContentEntry, pool: readonly ContentEntry[], pair: Pair, random: Random): ContentEntry[] {
  const kept: ContentEntry[] = []
  const nativeKeys = new Set([wordKey(item[pair.native])])
  const targetKey = wordKey(item[pair.target])
  for (const candidate of shuffle(pool, random)) {
    if (kept.length >= DISTRACTORS) break
    if (candidate.id === item.id) continue
    const nativeKey = wordKey(candidate[pair.native])
    if (nativeKeys.has(nativeKey) || wordKey(candidate[pair.target]) === targetKey) continue
    nativeKeys.add(nativeKey)
    kept.push(candidate)
  }
  return kept
}

/** A question from the pool, marking its item used; a pool whose items were all used starts over.
 * Nothing when the pool is empty. */
export function makeQuestion(skill: Skill, level: Level, pool: readonly ContentEntry[], used: Set<string>, pair: Pair, random: Random = Math.random): PlacementQuestion | null {
  if (pool.length === 0) return null
  const item = shuffle(pool, random).find((entry) => !used.has(entry.id)) ?? (shuffle(pool, random)[0] as ContentEntry)
  used.add(item.id)
  const choices = CHOICE_SKILLS.includes(skill) ? shuffle([item, ...distractors(item, pool, pair, random)], random) : [item]
  return { skill, level, item, choices }
}

/** A short expected answer (a word and its article) must be written exactly, accents aside; a
 * longer one is judged as a sentence. */
export function isWrittenAnswerRight(answer: string, expected: string, language: ContentLang): boolean {
  if (answer.trim() === '') return false
  if (tokenize(expected).length <= STRICT_WORDS) return compareAnswer(answer, expected, language) !== 'wrong'
  return checkSentence(answer, expected, language).verdict !== 'wrong'
}

/** Whether the heard text says the item's sentence closely enough. */
export function isSpokenAnswerRight(heard: string, expected: string, language: ContentLang): boolean {
  return heard.trim() !== '' && checkSentence(heard, expected, language).verdict !== 'wrong'
}
