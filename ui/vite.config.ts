/// <reference types="vitest/config" />
import vue from '@vitejs/plugin-vue'
import { fileURLToPath } from 'node:url'
import { defineConfig } from 'vite'
import { themeSummaries } from './content/themeSummaryPlugin'
import { hostPage, runtimeConfigFor } from './hostPage'
import packageJson from './package.json'

// `vite build` makes the desktop page in dist/; `vite build --mode web` the web site's in
// dist-web/, beside it (the desktop program embeds the one, the server serves the other). The server
// addresses come from TALVINO_WEB_URL and TALVINO_SERVICES_URL (loopback when unset), and a web
// build can be held to an older release with TALVINO_RELEASE.
export default defineConfig(({ mode }) => ({
  plugins: [
    vue(),
    themeSummaries(fileURLToPath(new URL('./content/themes', import.meta.url))),
    hostPage({
      config: runtimeConfigFor(mode, process.env, packageJson.version),
      // The web site always carries its release, so that its pages can tell a newer one is out.
      release: process.env.TALVINO_RELEASE || (mode === 'web' ? packageJson.version : undefined),
    }),
  ],
  // The benchmarks run from the repository root, where Vue's single-copy rule would look for the
  // package and not find it; they are pointed at the interface's own copy.
  resolve: mode === 'benchmark' ? { alias: [{ find: /^vue$/, replacement: fileURLToPath(new URL('./node_modules/vue/index.mjs', import.meta.url)) }] } : {},
  build: { outDir: mode === 'web' ? 'dist-web' : 'dist', emptyOutDir: true, assetsDir: 'assets' },
  server: { host: '127.0.0.1', port: 5173 },
  test: {
    environment: 'happy-dom',
    include: ['**/*.test.ts'],
    exclude: ['node_modules/**', 'dist/**'],
    // Screens load their code on demand; on a busy two-core machine that alone can take seconds.
    testTimeout: 20_000,
  },
}))
