// The English irregular verbs taught by the verb trainer: read once from the delivered text
// file, each with its forms, accepted variants, family and meaning in the six other languages.

import { normalizeText } from '../games/answers/text'
import verbsText from './irregular-verbs.txt?raw'

export const GLOSS_LANGS = ['fr', 'it', 'es', 'de', 'ru', 'nl'] as const
export type GlossLang = (typeof GLOSS_LANGS)[number]

export type FamilyId = 'aaa' | 'abb' | 'aba' | 'abc'

export interface VerbFamily {
  id: FamilyId
  icon: string
  /** Shown after the family's hint in the trainer. */
  example: string
}

/** The families, in the order the trainer offers them. */
export const FAMILIES: readonly VerbFamily[] = [
  { id: 'aaa', icon: '🟰', example: 'cut, cut, cut' },
  { id: 'abb', icon: '👯', example: 'buy, bought, bought' },
  { id: 'aba', icon: '🔁', example: 'come, came, come' },
  { id: 'abc', icon: '🌈', example: 'go, went, gone' },
]

export interface IrregularVerb {
  /** Base form without "to"; also the verb's key in the learner's statistics. */
  base: string
  /** Simple-past variants; the first is the one spoken and the one the family is read from. */
  past: string[]
  participle: string[]
  family: FamilyId
  gloss: Readonly<Record<GlossLang, string>>
}

export class VerbFileError extends Error {
  constructor(line: string) {
    super(`verbe irrégulier mal formé : ${line}`)
    this.name = 'VerbFileError'
  }
}

function variants(cell: string): string[] {
  return cell.split('/').map((variant) => variant.trim())
}

export function familyOf(base: string, past: string, participle: string): FamilyId {
  if (base === past && past === participle) return 'aaa'
  if (past === participle) return 'abb'
  if (base === participle) return 'aba'
  return 'abc'
}

export function parseVerbs(text: string): IrregularVerb[] {
  const verbs: IrregularVerb[] = []
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim()
    if (line === '' || line.startsWith('#')) continue
    const cells = line.split('|').map((cell) => cell.trim())
    if (cells.length < 9 || cells.slice(0, 9).some((cell) => cell === '')) throw new VerbFileError(line)
    const [base, pastCell, participleCell, ...meanings] = cells as [string, string, string, ...string[]]
    const past = variants(pastCell)
    const participle = variants(participleCell)
    const gloss = Object.fromEntries(GLOSS_LANGS.map((lang, i) => [lang, meanings[i] as string])) as Record<GlossLang, string>
    verbs.push({ base, past, participle, family: familyOf(base, past[0] as string, participle[0] as string), gloss })
  }
  return verbs
}

/** The verbs, in file order. */
export const VERBS: readonly IrregularVerb[] = parseVerbs(verbsText)

/** "buy, bought, bought": the text the trainer speaks. */
export function threeForms(verb: IrregularVerb): string {
  return `${verb.base}, ${verb.past[0]}, ${verb.participle[0]}`
}

/** Whether a typed form is one of the accepted variants; a blank answer never is. */
export function acceptsForm(answer: string, accepted: readonly string[]): boolean {
  const typed = normalizeText(answer)
  return typed !== '' && accepted.some((variant) => normalizeText(variant) === typed)
}
