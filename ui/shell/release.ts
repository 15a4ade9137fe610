// Release gating: which languages, levels, games, grammar topics, features and content themes
// the running release offers. The release is read once from the host page; the desktop page
// carries no marker, so the desktop application offers everything.

import { BUILT_IN_RELEASE, RELEASES, type ReleaseEntry } from './releaseTable'
import { compareVersions, isReleaseVersion, isVersionAtLeast } from './version'

export interface OfferedSet {
  langs: Set<string>
  levels: Set<string>
  games: Set<string>
  grammar: Set<string>
  features: Set<string>
  themes: Set<string>
}

type ListName = keyof OfferedSet

const LIST_NAMES: readonly ListName[] = ['langs', 'levels', 'games', 'grammar', 'features', 'themes']

/** Everything offered by a release: the items of every entry not later than it. */
export function offeredSet(release: string, table: readonly ReleaseEntry[] = RELEASES): OfferedSet {
  const offered: OfferedSet = {
    langs: new Set(),
    levels: new Set(),
    games: new Set(),
    grammar: new Set(),
    features: new Set(),
    themes: new Set(),
  }
  for (const entry of table) {
    if (compareVersions(entry.version, release) > 0) continue
    for (const list of LIST_NAMES) for (const item of entry[list] ?? []) offered[list].add(item)
  }
  return offered
}

// Themes that some entry names, whatever its version: they wait for that entry.
const LISTED_THEMES = new Set(RELEASES.flatMap((entry) => entry.themes ?? []))

export interface ReleaseGate {
  release: string
  offered: OfferedSet
  isLangReleased(code: string): boolean
  isGameReleased(game: string): boolean
  isGrammarReleased(topic: string): boolean
  isFeatureReleased(feature: string): boolean
  isThemeReleased(themeId: string, level: string): boolean
  isReleaseAtLeast(version: string): boolean
  isRouteReleased(path: string): boolean
}

export function createReleaseGate(release: string): ReleaseGate {
  const offered = offeredSet(release)
  const isGameReleased = (game: string) => offered.games.has(game)
  const isFeatureReleased = (feature: string) => offered.features.has(feature)

  function isRouteReleased(path: string): boolean {
    if (path.startsWith('/listes')) return isFeatureReleased('listes')
    if (path.startsWith('/niveau')) return isFeatureReleased('niveau')
    if (path.startsWith('/verbes')) return isFeatureReleased('verbes')
    const game = /^\/jeux\/([a-z]+)$/.exec(path)?.[1]
    if (game === undefined) return true
    if (game === 'grammaire' || game === 'production') return isFeatureReleased(game)
    return isGameReleased(game)
  }

  return {
    release,
    offered,
    isLangReleased: (code) => offered.langs.has(code),
    isGameReleased,
    isGrammarReleased: (topic) => offered.grammar.has(topic),
    isFeatureReleased,
    isThemeReleased: (themeId, level) =>
      offered.themes.has(themeId) || (offered.levels.has(level) && !LISTED_THEMES.has(themeId)),
    isReleaseAtLeast: (version) => isVersionAtLeast(release, version),
    isRouteReleased,
  }
}

/** The release named by the page's "talvino-release" marker, or the built-in one. */
export function readReleaseMarker(doc: Document | undefined): string {
  const content = doc?.querySelector('meta[name="talvino-release"]')?.getAttribute('content')?.trim()
  return content && isReleaseVersion(content) ? content : BUILT_IN_RELEASE
}

const current = createReleaseGate(readReleaseMarker(typeof document === 'undefined' ? undefined : document))

export const currentRelease = current.release
export const isLangReleased = current.isLangReleased
export const isGameReleased = current.isGameReleased
export const isGrammarReleased = current.isGrammarReleased
export const isFeatureReleased = current.isFeatureReleased
export const isThemeReleased = current.isThemeReleased
export const isReleaseAtLeast = current.isReleaseAtLeast
export const isRouteReleased = current.isRouteReleased
