/// <reference types="vite/client" />

declare module '*.vue' {
  import type { DefineComponent } from 'vue'
  const component: DefineComponent<object, object, unknown>
  export default component
}

declare module 'virtual:theme-summaries' {
  import type { ThemeSummary } from '../content/themeSummary'
  const summaries: Readonly<Record<string, ThemeSummary>>
  export default summaries
}
