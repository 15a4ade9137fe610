// The release notes delivered with this version, one text per interface language; French is
// the fallback of a language without its own.

import type { LangCode } from '../languages'
import de from './notes/RELEASE_NOTES.de.md?raw'
import en from './notes/RELEASE_NOTES.en.md?raw'
import es from './notes/RELEASE_NOTES.es.md?raw'
import it from './notes/RELEASE_NOTES.it.md?raw'
import fr from './notes/RELEASE_NOTES.md?raw'
import nl from './notes/RELEASE_NOTES.nl.md?raw'
import ru from './notes/RELEASE_NOTES.ru.md?raw'

const NOTES: Readonly<Partial<Record<LangCode, string>>> = { fr, en, it, es, de, ru, nl }

export function embeddedNotes(lang: LangCode): string {
  return NOTES[lang]?.trim() ? (NOTES[lang] as string) : fr
}
