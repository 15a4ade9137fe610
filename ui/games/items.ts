// Item functions shared by the games. Each takes a random source so that tests can replay a
// game exactly; by default the platform's.

/** A function returning a number in [0, 1). */
export type Random = () => number

/** A shuffled copy (Fisher–Yates, from the last index down to 1). */
export function shuffle<T>(items: readonly T[], random: Random = Math.random): T[] {
  const copy = [...items]
  for (let i = copy.length - 1; i >= 1; i--) {
    const j = Math.floor(random() * (i + 1))
    ;[copy[i], copy[j]] = [copy[j] as T, copy[i] as T]
  }
  return copy
}

/** The first n elements of a shuffled copy. */
export function sample<T>(items: readonly T[], n: number, random: Random = Math.random): T[] {
  return shuffle(items, random).slice(0, Math.max(0, n))
}

/**
 * Inserts the item into the queue (in place) at a random position at least `gap` places after
 * `index`; near the end of the queue that means appending it.
 * Returns the position it was inserted at.
 */
export function requeue<T>(queue: T[], item: T, index: number, gap = 2, random: Random = Math.random): number {
  const earliest = Math.min(index + 1 + gap, queue.length)
  const position = earliest + Math.floor(random() * (queue.length - earliest + 1))
  queue.splice(position, 0, item)
  return position
}
