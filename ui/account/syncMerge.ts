// How two copies of the synchronised keys become one. Pure functions over snapshots (key →
// stored text), so that every rule can be checked against a table and a simulation of many
// devices, without a store or a server.
//
// Most keys follow "the side that changed wins, this device on a conflict". The progress record
// merges field by field so that XP earned on two devices adds up once, and the review prompt's
// state keeps the most final answer.

import { KEYS } from '../shell/keys'
import { MAX_SESSIONS, soundProgress, type ProgressRecord, type SessionRecord } from '../progress/record'
import type { WordRecord } from '../progress/srs'

/** The keys kept in step with the account, in their order. */
export const SYNC_KEYS = [
  KEYS.progress, KEYS.lists, KEYS.verbs, KEYS.placement, KEYS.review,
  KEYS.native, KEYS.target, KEYS.uiLang, KEYS.sound, KEYS.speechRate, KEYS.dailyGoal, KEYS.autoSpeak, KEYS.voiceGender,
] as const

export type SyncKey = (typeof SYNC_KEYS)[number]

/** Stored texts of the synchronised keys; a key absent from the store is absent here. */
export type Snapshot = Partial<Record<SyncKey, string>>

type Text = string | undefined

/** Only the synchronised keys with text values: what a server reply or a stored base may hold. */
export function cleanSnapshot(value: unknown): Snapshot {
  const snapshot: Snapshot = {}
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return snapshot
  const record = value as Record<string, unknown>
  for (const key of SYNC_KEYS) {
    const text = record[key]
    if (typeof text === 'string') snapshot[key] = text
  }
  return snapshot
}

/** Same text, or both absent, for every synchronised key. */
export function snapshotsEqual(a: Snapshot, b: Snapshot): boolean {
  return SYNC_KEYS.every((key) => a[key] === b[key])
}

function parseObject(text: Text): Record<string, unknown> | null {
  if (text === undefined) return null
  try {
    const value: unknown = JSON.parse(text)
    return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : null
  } catch {
    return null
  }
}

function mergeCounts(a: number, r: number, p: number): number {
  return Math.max(a, r, a + r - p)
}

function laterWord(a: WordRecord, r: WordRecord): boolean {
  return a.seen > r.seen || (a.seen === r.seen && a.due > r.due)
}

/**
 * One progress record from this device's (`a`) and the server's (`r`), given the record both
 * last agreed on (`p`, or none): what each side earned since the base is counted once.
 */
export function mergeProgress(a: ProgressRecord, r: ProgressRecord, p: ProgressRecord | null): ProgressRecord {
  const baseXp = p?.xp ?? 0
  const baseDays = p?.xpByDay ?? {}
  const xpByDay: Record<string, number> = {}
  for (const day of new Set([...Object.keys(a.xpByDay), ...Object.keys(r.xpByDay)])) {
    xpByDay[day] = mergeCounts(a.xpByDay[day] ?? 0, r.xpByDay[day] ?? 0, baseDays[day] ?? 0)
  }
  const words: Record<string, WordRecord> = { ...r.words }
  for (const [key, record] of Object.entries(a.words)) {
    const theirs = words[key]
    if (!theirs || laterWord(record, theirs)) words[key] = record
  }
  const seenAt = new Set<number>()
  const sessions: SessionRecord[] = []
  for (const session of [...a.sessions, ...r.sessions]) {
    if (seenAt.has(session.at)) continue
    seenAt.add(session.at)
    sessions.push(session)
  }
  sessions.sort((x, y) => y.at - x.at)
  const latest = (r.lastDay ?? '') > (a.lastDay ?? '') ? r : a
  // Same field order as a record the progress store writes, so equal records give equal texts.
  return {
    xp: mergeCounts(a.xp, r.xp, baseXp),
    streak: latest.streak,
    bestStreak: Math.max(a.bestStreak ?? 0, r.bestStreak ?? 0),
    lastDay: latest.lastDay,
    xpByDay,
    words,
    sessions: sessions.slice(0, MAX_SESSIONS),
  }
}

function progressText(local: Text, server: Text, base: Text | null): Text {
  const a = parseObject(local)
  const r = parseObject(server)
  if (!a || !r) return local ?? server
  const p = base === null ? null : parseObject(base)
  return JSON.stringify(mergeProgress(soundProgress(a), soundProgress(r), p ? soundProgress(p) : null))
}

const REVIEW_RANK: Record<string, number> = { sent: 3, never: 2, later: 1 }

/** The review prompt's state from both sides: the more final answer, then the later one. */
export function mergeReview(local: Text, server: Text): Text {
  const l = parseObject(local)
  const s = parseObject(server)
  if (!l || !s) {
    if (l) return local
    if (s) return server
    return local ?? server
  }
  const rank = (record: Record<string, unknown>) => REVIEW_RANK[String(record.state)] ?? 0
  const at = (record: Record<string, unknown>) => (typeof record.at === 'number' ? record.at : 0)
  if (rank(l) !== rank(s)) return rank(l) > rank(s) ? local : server
  return at(l) >= at(s) ? local : server
}

/** One key with no base: progress is combined, anything else is the account's when it has one. */
export function firstMergeKey(key: SyncKey, local: Text, server: Text): Text {
  // The same text on both sides is already shared history, not two histories to add together.
  if (local === server) return local
  if (key === KEYS.progress && local !== undefined && server !== undefined) return progressText(local, server, null)
  return server ?? local
}

/** One key against the base: the side that changed wins; both changed, the key's own rule. */
export function threeWayMergeKey(key: SyncKey, local: Text, server: Text, base: Text): Text {
  if (local === server || server === base) return local
  if (local === base) return server
  if (key === KEYS.review) return mergeReview(local, server)
  if (key === KEYS.progress) return progressText(local, server, base ?? null)
  return local ?? server
}

function build(pick: (key: SyncKey) => Text): Snapshot {
  const merged: Snapshot = {}
  for (const key of SYNC_KEYS) {
    const text = pick(key)
    if (text !== undefined) merged[key] = text
  }
  return merged
}

/** The merge of a device and an account that share no base. */
export function firstMerge(local: Snapshot, server: Snapshot): Snapshot {
  return build((key) => firstMergeKey(key, local[key], server[key]))
}

/** The merge of a device and an account against the snapshot they last agreed on. */
export function threeWayMerge(local: Snapshot, server: Snapshot, base: Snapshot): Snapshot {
  return build((key) => threeWayMergeKey(key, local[key], server[key], base[key]))
}

/**
 * What this device keeps once a merge is done, when it changed some keys while the merge was
 * being agreed with the server: those keys merge again, the agreed result standing for the
 * server and the snapshot the merge was computed from standing for the base.
 */
export function keepLocalChanges(now: Snapshot, merged: Snapshot, mergedFrom: Snapshot): Snapshot {
  return build((key) => (now[key] === mergedFrom[key] ? merged[key] : threeWayMergeKey(key, now[key], merged[key], mergedFrom[key])))
}
