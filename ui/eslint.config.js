// make lint: ESLint on the interface, its tests and its browser runs. Bug-finding rule sets only
// (ESLint's, typescript-eslint's and eslint-plugin-vue's "essential"): layout is left to the
// authors, and vue-tsc checks the types. Any warning fails the run (--max-warnings 0).
import js from '@eslint/js'
import pluginVue from 'eslint-plugin-vue'
import globals from 'globals'
import tseslint from 'typescript-eslint'

export default tseslint.config(
  { ignores: ['dist/**', 'dist-web/**', 'node_modules/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  ...pluginVue.configs['flat/essential'],
  {
    files: ['**/*.vue'],
    languageOptions: { parserOptions: { parser: tseslint.parser } },
  },
  {
    // The interface runs in a page; its tests, builds and browser runs in Node, some of whose
    // functions are sent into the page.
    languageOptions: { globals: { ...globals.browser, ...globals.node } },
    rules: {
      // A leading underscore marks a parameter or binding that is there for its place only.
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrorsIgnorePattern: '^_' }],
      // Texts shown to the learner are written with French typography: a narrow no-break space
      // before ! ? : ; inside their template strings.
      'no-irregular-whitespace': ['error', { skipStrings: true, skipTemplates: true }],
      // Clean-up code of the browser runs ignores a process already gone or a file already removed
      // with an empty catch; an empty block anywhere else is still reported.
      'no-empty': ['error', { allowEmptyCatch: true }],
    },
  },
)
