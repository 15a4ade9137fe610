import '@fontsource/inter/400.css'
import '@fontsource/inter/500.css'
import '@fontsource/inter/600.css'
import '@fontsource/inter/700.css'
import '@fontsource/syne/700.css'
import '@fontsource/syne/800.css'
import './styles.css'

import { createPinia } from 'pinia'
import { createApp } from 'vue'
import App from './App.vue'
import { fatalErrorHandlers, reportFatal } from './fatal'
import { followDocumentLanguage } from './locale'
import { createAppRouter } from './router'
import { useSettings } from './settings'
import { initialiseAccount } from './startup'

async function start(): Promise<void> {
  const app = createApp(App)
  app.use(createPinia())
  const router = createAppRouter()
  app.use(fatalErrorHandlers(router))
  app.use(router)
  try {
    // Settings first: their normalisation decides the interface language of the very first screen.
    useSettings()
    followDocumentLanguage()
    await initialiseAccount()
  } catch (error) {
    reportFatal(500, error)
  }
  app.mount('#app')
}

void start()
