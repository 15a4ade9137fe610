// Keys of a token list: a contraction and its spelled-out form must compare equal, so each
// token is expanded into one or two keys ("won't" → "will", "not") before anything is compared.
import { normalizeText, type AnswerLang } from './text'

const PRONOUNS = new Set([
  'i', 'you', 'he', 'she', 'it', 'we', 'they', 'that', 'there', 'who', 'what', 'where', 'here',
  'how', 'when', 'why',
])

const NEGATED = /^([a-z]+)n't$/
// Maps rather than object literals: a learner's word such as "constructor" must not hit a prototype.
const IRREGULAR_NEGATED_STEMS = new Map([['wo', 'will'], ['ca', 'can'], ['sha', 'shall']])
const PRONOUN_CONTRACTION = /^([a-z]+)'(m|re|ve|ll|s|d)$/
const CONTRACTED_VERBS = new Map([
  ['m', 'am'], ['re', 'are'], ['ve', 'have'], ['ll', 'will'], ['s', "'s"], ['d', "'d"],
])
const GERMAN_ES = /^([a-zäöüß]+)'s$/
const DUTCH_CONTRACTIONS = new Map([["'t", 'het'], ["'k", 'ik'], ["m'n", 'mijn'], ["z'n", 'zijn']])

function englishKeys(key: string): string[] {
  if (key === 'cannot') return ['can', 'not']
  if (key === "let's") return ['let', 'us']
  const negated = NEGATED.exec(key)
  if (negated) return [IRREGULAR_NEGATED_STEMS.get(negated[1]) ?? negated[1], 'not']
  const contracted = PRONOUN_CONTRACTION.exec(key)
  if (contracted && PRONOUNS.has(contracted[1])) return [contracted[1], CONTRACTED_VERBS.get(contracted[2])!]
  return [key]
}

function keysOfToken(token: string, language: AnswerLang): string[] {
  const key = normalizeText(token)
  if (!language || language === 'en') return englishKeys(key)
  if (language === 'de') {
    const es = GERMAN_ES.exec(key)
    return es ? [es[1], 'es'] : [key]
  }
  if (language === 'nl') return [DUTCH_CONTRACTIONS.get(key) ?? key]
  return [key]
}

/**
 * "is"/"has" after a pronoun is the "'s" of "he's", "would"/"had" the "'d" of "she'd"; both
 * readings of the contraction then share one key. The previous key is read before rewriting.
 */
function rewritePronounVerbs(tokenKeys: string[][]): string[][] {
  let previous: string | undefined
  return tokenKeys.map((keys) =>
    keys.map((key) => {
      const afterPronoun = previous !== undefined && PRONOUNS.has(previous)
      previous = key
      if (afterPronoun && (key === 'is' || key === 'has')) return "'s"
      if (afterPronoun && (key === 'would' || key === 'had')) return "'d"
      return key
    }),
  )
}

/** The keys of each token, in token order: one key, or two for an expanded contraction. */
export function tokenKeys(tokens: string[], language: AnswerLang): string[][] {
  const keys = tokens.map((token) => keysOfToken(token, language))
  return !language || language === 'en' ? rewritePronounVerbs(keys) : keys
}
