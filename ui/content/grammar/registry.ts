// The explanation registry: French explanation texts of the extended exercise set with their six
// translations. Registering a text twice is a content fault, whatever the translations say, so
// that no item silently takes another item's translation.

import { GrammarBankError } from './errors'
import type { TableRow, Translations } from './types'

export class ExplanationRegistry {
  private readonly entries = new Map<string, Translations>()

  /** Adds a French text and its translations; gives the French text back for the item to use. */
  register(french: string, translations: Translations): string {
    if (this.entries.has(french)) throw new GrammarBankError(`explication en double : ${french}`)
    this.entries.set(french, translations)
    return french
  }

  get(french: string): Translations | undefined {
    return this.entries.get(french)
  }

  has(french: string): boolean {
    return this.entries.has(french)
  }

  get size(): number {
    return this.entries.size
  }

  keys(): IterableIterator<string> {
    return this.entries.keys()
  }
}

/** A fixed table from its rows; a French text listed twice is refused as in the registry. */
export function tableOf(rows: readonly TableRow[]): ReadonlyMap<string, Translations> {
  const registry = new ExplanationRegistry()
  const table = new Map<string, Translations>()
  for (const [french, ...translations] of rows) {
    registry.register(french, translations)
    table.set(french, translations)
  }
  return table
}
