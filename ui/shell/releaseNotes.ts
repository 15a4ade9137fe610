// Release notes as plain text: "## Title" opens a section, every other non-empty line is an item
// (a leading "-" or "*" removed). Items before the first title form a section without title.

export interface NotesSection {
  title: string | null
  items: string[]
}

export function parseReleaseNotes(text: string): NotesSection[] {
  const sections: NotesSection[] = []
  let current: NotesSection | undefined
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim()
    if (line === '') continue
    if (line.startsWith('## ')) {
      current = { title: line.slice(3).trim(), items: [] }
      sections.push(current)
      continue
    }
    if (!current) {
      current = { title: null, items: [] }
      sections.push(current)
    }
    current.items.push(line.replace(/^[-*]\s*/, ''))
  }
  return sections
}

/** The usual section titles, written in French in every notes file's source, with their icon
 * and the message that names them in the interface language. */
export const KNOWN_SECTIONS: Readonly<Record<string, { icon: string; key: string }>> = {
  Ajouté: { icon: '✨', key: 'notes.added' },
  Modifié: { icon: '🔧', key: 'notes.changed' },
  Corrigé: { icon: '🐞', key: 'notes.fixed' },
  Supprimé: { icon: '🗑️', key: 'notes.removed' },
}
