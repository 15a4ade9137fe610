// The text formats of the learner's lists: reading pasted or imported text into pairs, writing a
// kind's entries as CSV, and the export file's name. Pure; the screens and `listFiles.ts` do the
// clipboard, the file choosers and the saving.

import de from '../shell/i18n/de'
import en from '../shell/i18n/en'
import es from '../shell/i18n/es'
import fr from '../shell/i18n/fr'
import it from '../shell/i18n/it'
import nl from '../shell/i18n/nl'
import ru from '../shell/i18n/ru'
import { LANG_CODES, LANGUAGES, type LangCode } from '../shell/languages'
import { cleanText, isComplete, MAX_TEXT_LENGTH, type EntryKind, type EntryPair, type ListEntry } from './listRules'

export type Delimiter = '\t' | ';' | '|' | ','

export interface ImportResult {
  pairs: EntryPair[]
  /** Lines that gave no pair (a header row is not counted). */
  skipped: number
  delimiter: Delimiter | null
}

/** Lower case without accents, as header cells are compared. */
function plain(text: string): string {
  return text.toLowerCase().normalize('NFD').replace(/\p{M}/gu, '')
}

// What a header cell may say to name a language: its code, its French name, its own name, and
// its name as each interface language writes it ("German", "Tedesco", "Немецкий"), since a
// spreadsheet's header row is written in the language of whoever made it.
const INTERFACE_DICTIONARIES: readonly Readonly<Record<string, string>>[] = [fr, en, it, es, de, ru, nl]
const HEADER_NAMES: Readonly<Record<LangCode, ReadonlySet<string>>> = Object.fromEntries(
  LANG_CODES.map((code) => {
    const names = [code, LANGUAGES[code].name, LANGUAGES[code].native]
    for (const dictionary of INTERFACE_DICTIONARIES) {
      for (const key of [`lang.${code}`, `langMid.${code}`]) {
        const name = dictionary[key]
        if (name) names.push(name)
      }
    }
    return [code, new Set(names.map(plain))]
  }),
) as unknown as Record<LangCode, ReadonlySet<string>>

function namesLanguage(cell: string, lang: LangCode): boolean {
  return HEADER_NAMES[lang]?.has(plain(cell)) ?? false
}

function chooseDelimiter(lines: readonly string[]): Delimiter | null {
  let chosen: Delimiter | null = null
  let chosenCount = 0
  for (const candidate of ['\t', ';', '|'] as const) {
    const count = lines.filter((line) => line.includes(candidate)).length
    if (count >= lines.length / 2 && count > chosenCount) {
      chosen = candidate
      chosenCount = count
    }
  }
  if (chosen) return chosen
  if (lines.length > 0 && lines.every((line) => line.split(',').length === 2)) return ','
  return null
}

/** The cells of one line; a double quote opening a cell makes its delimiters text. */
export function splitCells(line: string, delimiter: string): string[] {
  const cells: string[] = []
  let cell = ''
  let quoted = false
  for (let i = 0; i < line.length; i++) {
    const char = line[i]!
    if (quoted) {
      if (char === '"') {
        if (line[i + 1] === '"') {
          cell += '"'
          i++
        } else {
          quoted = false
        }
      } else {
        cell += char
      }
    } else if (char === '"' && cell.trim() === '') {
      quoted = true
      cell = ''
    } else if (char === delimiter) {
      cells.push(cell)
      cell = ''
    } else {
      cell += char
    }
  }
  cells.push(cell)
  return cells
}

/**
 * Reads pasted or file text into pairs for a list of `langA` and `langB`: one pair per line of
 * two cells, separated by a tab, ";", "|" or, failing those, a single ",".
 */
export function parseImport(text: string, langA: LangCode, langB: LangCode, kind: EntryKind): ImportResult {
  const lines = text
    .replace(/^\uFEFF/, '')
    .split('\n')
    .map((line) => line.replace(/\r$/, ''))
    .filter((line) => line.trim() !== '')
  const delimiter = chooseDelimiter(lines)
  const pairs: EntryPair[] = []
  let skipped = 0
  lines.forEach((line, index) => {
    const cells = delimiter ? splitCells(line, delimiter) : []
    if (cells.length !== 2) {
      skipped++
      return
    }
    const a = cleanText(cells[0]!, MAX_TEXT_LENGTH[kind])
    const b = cleanText(cells[1]!, MAX_TEXT_LENGTH[kind])
    if (index === 0 && namesLanguage(a, langA) && namesLanguage(b, langB)) return
    if (a === '' || b === '') {
      skipped++
      return
    }
    pairs.push({ a, b })
  })
  return { pairs, skipped, delimiter }
}

function csvCell(text: string): string {
  return /[;"\t|]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text
}

/** The complete entries as "a;b" lines, quoted where needed; no header, no final line feed. */
export function toCsv(entries: readonly ListEntry[]): string {
  return entries
    .filter(isComplete)
    .map((entry) => `${csvCell(entry.a)};${csvCell(entry.b)}`)
    .join('\n')
}

/** The stem of an export file's name: the list's name without the characters file systems refuse. */
export function fileSlug(name: string): string {
  const slug = name
    .trim()
    .replace(/[\\/:*?"<>|]/g, ' ')
    .replace(/\s+/g, '-')
    .replace(/^-+|-+$/g, '')
  return slug === '' ? 'liste' : slug
}

/** The export file's full name; `kindWord` is the interface's word for the kind ("mots"). */
export function exportFileName(listName: string, kindWord: string): string {
  return `${fileSlug(listName)}-${kindWord}.csv`
}

export type DecodedFile = { ok: true; text: string } | { ok: false; reason: 'tooBig' | 'notText' }

/** The largest file the import reads. */
export const MAX_IMPORT_BYTES = 1_000_000

/**
 * The text of an imported file: UTF-8 with or without byte-order mark, or UTF-16 when it begins
 * with its byte-order mark (a spreadsheet's "Unicode text"). Anything else, or a file holding
 * control characters that text never has, is refused rather than read as garbage.
 */
export function decodeImportFile(bytes: Uint8Array): DecodedFile {
  if (bytes.length > MAX_IMPORT_BYTES) return { ok: false, reason: 'tooBig' }
  let encoding = 'utf-8'
  if (bytes[0] === 0xff && bytes[1] === 0xfe) encoding = 'utf-16le'
  else if (bytes[0] === 0xfe && bytes[1] === 0xff) encoding = 'utf-16be'
  let text: string
  try {
    text = new TextDecoder(encoding, { fatal: true }).decode(bytes)
  } catch {
    return { ok: false, reason: 'notText' }
  }
  // eslint-disable-next-line no-control-regex
  if (/[\u0000-\u0008\u000b\u000e-\u001f]/.test(text)) return { ok: false, reason: 'notText' }
  return { ok: true, text }
}
