// The sidebar's two groups of entries. An entry is shown when the release offers its route and
// this interface has its screen; the account entry also needs the account to exist.

export interface SidebarEntry {
  path: string
  label: string
  icon: string
}

export const LEARN_ENTRIES: readonly SidebarEntry[] = [
  { path: '/', label: 'nav.home', icon: '🏡' },
  { path: '/jeux/cartes', label: 'nav.cards', icon: '🃏' },
  { path: '/jeux/liens', label: 'nav.links', icon: '🔗' },
  { path: '/jeux/traduction', label: 'nav.sentences', icon: '💬' },
  { path: '/jeux/ecoute', label: 'nav.listen', icon: '🎧' },
  { path: '/jeux/dictee', label: 'nav.dictation', icon: '✍️' },
  { path: '/jeux/orthographe', label: 'nav.spelling', icon: '✏️' },
  { path: '/jeux/memoire', label: 'nav.memory', icon: '🧠' },
  { path: '/jeux/grammaire', label: 'nav.grammar', icon: '🧩' },
  { path: '/jeux/production', label: 'nav.speaking', icon: '🎙️' },
  { path: '/listes', label: 'nav.lists', icon: '📝' },
  { path: '/verbes', label: 'nav.verbs', icon: '📚' },
]

export const ACCOUNT_PATH = '/compte'

export const PERSONAL_ENTRIES: readonly SidebarEntry[] = [
  { path: '/progression', label: 'nav.progress', icon: '📈' },
  { path: ACCOUNT_PATH, label: 'nav.account', icon: '👤' },
  { path: '/reglages', label: 'nav.settings', icon: '⚙️' },
]

export interface SidebarRules {
  isRouteReleased(path: string): boolean
  hasScreen(path: string): boolean
  accountAvailable: boolean
}

export function visibleEntries(entries: readonly SidebarEntry[], rules: SidebarRules): SidebarEntry[] {
  return entries.filter(
    (entry) =>
      rules.isRouteReleased(entry.path) &&
      rules.hasScreen(entry.path) &&
      (entry.path !== ACCOUNT_PATH || rules.accountAvailable),
  )
}

/** Whether an entry is the current screen's: the exact path, or a screen below it ("/listes/x"). */
export function isCurrentEntry(entryPath: string, currentPath: string): boolean {
  if (entryPath === '/') return currentPath === '/'
  return currentPath === entryPath || currentPath.startsWith(`${entryPath}/`)
}
