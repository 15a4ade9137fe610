// The theme files, compiled into the interface as plain text and keyed by theme id. Kept apart
// from the loader so that the content checks can read every file even when one fails to parse.

const files = import.meta.glob<string>('./themes/*.txt', { query: '?raw', import: 'default', eager: true })

/** Theme texts keyed by theme id, from bundled files keyed by path ("./themes/bases.txt"). */
export function themeTextsByPath(paths: Readonly<Record<string, string>>): Record<string, string> {
  const texts: Record<string, string> = {}
  for (const [path, text] of Object.entries(paths)) {
    const id = /([^/]+)\.txt$/.exec(path)?.[1]
    if (id !== undefined) texts[id] = text
  }
  return texts
}

/** Raw text of each bundled theme file, by theme id. */
export const THEME_TEXTS: Readonly<Record<string, string>> = Object.freeze(themeTextsByPath(files))
