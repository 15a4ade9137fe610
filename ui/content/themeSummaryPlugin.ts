// Build step: the virtual module "virtual:theme-summaries" holds the summary of every theme
// file, keyed by theme id, read from the same files that the corpus bundles.

import { readdirSync, readFileSync } from 'node:fs'
import { join } from 'node:path'
import type { Plugin } from 'vite'
import { summarizeTheme, type ThemeSummary } from './themeSummary'

const MODULE_ID = 'virtual:theme-summaries'
const RESOLVED_ID = '\0' + MODULE_ID

/** The summary of every theme file in a folder, by theme id. */
export function summarizeThemeFolder(folder: string): Record<string, ThemeSummary> {
  const summaries: Record<string, ThemeSummary> = {}
  for (const name of readdirSync(folder).filter((file) => file.endsWith('.txt')).sort()) {
    const themeId = name.slice(0, -'.txt'.length)
    summaries[themeId] = summarizeTheme(themeId, readFileSync(join(folder, name), 'utf8'))
  }
  return summaries
}

/** The plugin that serves the summaries of the theme files in `folder` (an absolute path). */
export function themeSummaries(folder: string): Plugin {
  return {
    name: 'theme-summaries',
    resolveId: (id) => (id === MODULE_ID ? RESOLVED_ID : undefined),
    load(id) {
      if (id !== RESOLVED_ID) return undefined
      return `export default ${JSON.stringify(summarizeThemeFolder(folder))}`
    },
    // An edited theme file is summarised again on the next load.
    handleHotUpdate({ file, server }) {
      if (!file.startsWith(`${folder}/`)) return
      const summaries = server.moduleGraph.getModuleById(RESOLVED_ID)
      if (summaries) server.moduleGraph.invalidateModule(summaries)
    },
  }
}
