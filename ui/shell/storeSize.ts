// What the key-value store can hold. Measured in the desktop window (WebKitGTK 2.50, the page at
// talvino://localhost, tools/store-quota): 5 MiB per origin, counting each key and each value as
// one byte per character when every character of the text is below U+0100, and two bytes per
// character otherwise. So a single Cyrillic letter in a 1.7 MB text doubles its cost.
//
// A 20,000-word progress record is about 1.5 MB of ASCII; the synchronisation base holds it again
// (as a JSON string, with its quotes escaped) next to the other synchronised texts: 3.2 MB for
// the two. It fits only if the base stays at one byte per character whatever the learner's lists
// contain: `compactJsonText` writes such a text.

/** The origin's quota of the key-value store, in bytes as it counts them. */
export const STORE_QUOTA_BYTES = 5 * 1024 * 1024

const WIDE = /[\u0100-\uffff]/g

/** The bytes the store counts for a text: one per character, or two when any is above U+00FF. */
export function storeBytes(text: string): number {
  return /[\u0100-\uffff]/.test(text) ? text.length * 2 : text.length
}

/**
 * The JSON text of a value in the cheaper of two equivalent forms: as written, or with every
 * character above U+00FF escaped as \uXXXX (six bytes each, the rest then counting one byte
 * each). Both read back as the same value.
 */
export function compactJsonText(value: unknown): string {
  const text = JSON.stringify(value)
  const wide = text.match(WIDE)?.length ?? 0
  if (wide === 0 || text.length + 5 * wide >= text.length * 2) return text
  return text.replace(WIDE, (char) => `\\u${char.charCodeAt(0).toString(16).padStart(4, '0')}`)
}
