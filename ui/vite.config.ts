/// <reference types="vitest/config" />
import vue from '@vitejs/plugin-vue'
import { fileURLToPath } from 'node:url'
import { defineConfig } from 'vite'
import { hostPage, runtimeConfigFor } from './hostPage'
import packageJson from './package.json'

// `vite build` makes the desktop page; `vite build --mode web` the web site's. The server
// addresses come from TALVINO_WEB_URL and TALVINO_SERVICES_URL (loopback when unset), and a web
// build can be held to an older release with TALVINO_RELEASE.
export default defineConfig(({ mode }) => ({
  plugins: [
    vue(),
    hostPage({
      config: runtimeConfigFor(mode, process.env, packageJson.version),
      release: process.env.TALVINO_RELEASE || undefined,
    }),
  ],
  // The benchmarks run from the repository root, where Vue's single-copy rule would look for the
  // package and not find it; they are pointed at the interface's own copy.
  resolve: mode === 'benchmark' ? { alias: [{ find: /^vue$/, replacement: fileURLToPath(new URL('./node_modules/vue/index.mjs', import.meta.url)) }] } : {},
  build: { outDir: 'dist', emptyOutDir: true, assetsDir: 'assets' },
  server: { host: '127.0.0.1', port: 5173 },
  test: {
    environment: 'happy-dom',
    include: ['**/*.test.ts'],
    exclude: ['node_modules/**', 'dist/**'],
  },
}))
