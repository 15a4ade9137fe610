// The verb trainer's rules: per-verb statistics (two right answers in a row master a verb, a
// wrong one puts it in review until then), the groups offered, and the verbs of a session.

import { FAMILIES, type FamilyId, type GlossLang, type IrregularVerb } from '../../content/verbs'
import type { LangCode } from '../../shell/languages'
import { shuffle, type Random } from '../items'

export interface VerbRecord {
  /** Right answers in a row. */
  streak: number
  /** Set by a wrong answer, until the verb is mastered again. */
  missed: boolean
}

/** By base form; a verb without a record has streak 0 and is not missed. */
export type VerbStats = Readonly<Record<string, VerbRecord>>

export type VerbGroup = 'all' | FamilyId | 'review'

export const SESSION_SIZE = 10
const MASTERED_STREAK = 2

export function isMastered(stats: VerbStats, base: string): boolean {
  return (stats[base]?.streak ?? 0) >= MASTERED_STREAK
}

export function isMissed(stats: VerbStats, base: string): boolean {
  return stats[base]?.missed === true
}

/** The statistics after one answer; the other verbs' records are shared, not copied. */
export function recordVerbAnswer(stats: VerbStats, base: string, right: boolean): VerbStats {
  const before = stats[base] ?? { streak: 0, missed: false }
  const streak = right ? before.streak + 1 : 0
  const missed = right ? before.missed && streak < MASTERED_STREAK : true
  return { ...stats, [base]: { streak, missed } }
}

/** Statistics as stored, keeping only well-formed records, so that one bad entry (from an older
 * version or another device) never breaks the trainer. */
export function readVerbStats(value: unknown): VerbStats {
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return {}
  const stats: Record<string, VerbRecord> = {}
  for (const [base, record] of Object.entries(value)) {
    if (typeof record !== 'object' || record === null) continue
    const { streak, missed } = record as Record<string, unknown>
    if (typeof streak !== 'number' || !Number.isInteger(streak) || streak < 0 || typeof missed !== 'boolean') continue
    stats[base] = { streak, missed }
  }
  return stats
}

export interface GroupOption {
  id: VerbGroup
  icon: string
  count: number
}

/** "all", the four families, then "review" while at least one verb is missed. */
export function groupOptions(verbs: readonly IrregularVerb[], stats: VerbStats): GroupOption[] {
  const options: GroupOption[] = [
    { id: 'all', icon: '📚', count: verbs.length },
    ...FAMILIES.map((family) => ({ id: family.id, icon: family.icon, count: verbs.filter((v) => v.family === family.id).length })),
  ]
  const missed = verbs.filter((verb) => isMissed(stats, verb.base)).length
  if (missed > 0) options.push({ id: 'review', icon: '🔁', count: missed })
  return options
}

/** The group's verbs, in file order. */
export function verbsOfGroup(group: VerbGroup, verbs: readonly IrregularVerb[], stats: VerbStats): IrregularVerb[] {
  if (group === 'all') return [...verbs]
  if (group === 'review') return verbs.filter((verb) => isMissed(stats, verb.base))
  return verbs.filter((verb) => verb.family === group)
}

/** Up to ten verbs of the group, shuffled, the ones not yet mastered first. */
export function sessionVerbs(groupVerbs: readonly IrregularVerb[], stats: VerbStats, random: Random = Math.random): IrregularVerb[] {
  const shuffled = shuffle(groupVerbs, random)
  const learning = shuffled.filter((verb) => !isMastered(stats, verb.base))
  const mastered = shuffled.filter((verb) => isMastered(stats, verb.base))
  return [...learning, ...mastered].slice(0, SESSION_SIZE)
}

/** The meanings are shown in the learner's language, or in French to an English speaker. */
export function glossLang(native: LangCode): GlossLang {
  return native === 'en' ? 'fr' : native
}

export function isVerbGroup(value: string): value is VerbGroup {
  return value === 'all' || value === 'review' || FAMILIES.some((family) => family.id === value)
}
