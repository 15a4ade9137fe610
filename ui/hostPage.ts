// Build step for the host page: embeds the runtime configuration (and, when asked, a release
// marker) in index.html, and writes the copies that static web hosts serve for unknown paths.

import { copyFileSync } from 'node:fs'
import { join, resolve } from 'node:path'
import type { Plugin } from 'vite'
import { DEVELOPMENT_CONFIG, RUNTIME_CONFIG_ELEMENT_ID, type RuntimeConfig } from './shell/runtimeConfig'
import { isReleaseVersion } from './shell/version'

export interface HostPageOptions {
  config: RuntimeConfig
  /** Release named by the page's marker; none in the desktop build, which offers everything. */
  release?: string
}

/**
 * The configuration of a build mode: "web" for the web site, anything else for the desktop. The
 * web site talks to the server that serves it: its account address is always its own origin
 * (left empty here), and so are its services unless TALVINO_SERVICES_URL names others, so one
 * build works at whatever address it is published.
 */
export function runtimeConfigFor(mode: string, env: Record<string, string | undefined>, appVersion: string): RuntimeConfig {
  const web = mode === 'web'
  return {
    target: web ? 'web' : 'desktop',
    webUrl: web ? '' : env.TALVINO_WEB_URL || DEVELOPMENT_CONFIG.webUrl,
    servicesBaseUrl: env.TALVINO_SERVICES_URL || (web ? '' : DEVELOPMENT_CONFIG.servicesBaseUrl),
    appVersion,
  }
}

// Inside a script element, "</script>" or "<!--" in a value would end or change the element.
function scriptSafeJson(value: unknown): string {
  return JSON.stringify(value).replace(/</g, '\\u003c')
}

export function hostPage({ config, release }: HostPageOptions): Plugin {
  if (release !== undefined && !isReleaseVersion(release)) {
    throw new Error(`TALVINO_RELEASE must be three dot-separated numbers, not "${release}"`)
  }
  let outDir = 'dist'
  return {
    name: 'talvino-host-page',
    configResolved(resolved) {
      outDir = resolve(resolved.root, resolved.build.outDir)
    },
    transformIndexHtml() {
      return [
        ...(release ? [{ tag: 'meta', attrs: { name: 'talvino-release', content: release }, injectTo: 'head' as const }] : []),
        {
          tag: 'script',
          attrs: { type: 'application/json', id: RUNTIME_CONFIG_ELEMENT_ID },
          children: scriptSafeJson(config),
          injectTo: 'head' as const,
        },
      ]
    },
    writeBundle() {
      for (const copy of ['200.html', '404.html']) copyFileSync(join(outDir, 'index.html'), join(outDir, copy))
    },
  }
}
