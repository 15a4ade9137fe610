// Bundles one end-to-end test page with the interface's own modules, as the interface's build
// would see them: `?raw` imports give the file's text, and Vue gets its production flags.
//   node bundle.mjs ENTRY.ts OUTFILE.js
import { readFile } from 'node:fs/promises'
import { createRequire } from 'node:module'
import { fileURLToPath } from 'node:url'

const uiPackage = fileURLToPath(new URL('../../../ui/package.json', import.meta.url))
const uiModules = fileURLToPath(new URL('../../../ui/node_modules', import.meta.url))
const esbuild = createRequire(uiPackage)('esbuild')
const [entry, outfile] = process.argv.slice(2)

const rawText = {
  name: 'raw-text',
  setup(build) {
    build.onResolve({ filter: /\?raw$/ }, (args) => ({
      path: fileURLToPath(new URL(args.path.slice(0, -'?raw'.length), `file://${args.resolveDir}/`)),
      namespace: 'raw-text',
    }))
    build.onLoad({ filter: /.*/, namespace: 'raw-text' }, async (args) => ({
      contents: await readFile(args.path, 'utf8'),
      loader: 'text',
    }))
  },
}

await esbuild.build({
  entryPoints: [entry],
  outfile,
  bundle: true,
  format: 'esm',
  target: 'es2020',
  logLevel: 'warning',
  // The page's own imports of the interface's packages resolve where the interface's do.
  nodePaths: [uiModules],
  plugins: [rawText],
  define: {
    'process.env.NODE_ENV': '"production"',
    __VUE_OPTIONS_API__: 'true',
    __VUE_PROD_DEVTOOLS__: 'false',
    __VUE_PROD_HYDRATION_MISMATCH_DETAILS__: 'false',
  },
})
