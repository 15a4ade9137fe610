import '@fontsource/inter/400.css'
import '@fontsource/inter/500.css'
import '@fontsource/inter/600.css'
import '@fontsource/inter/700.css'
import '@fontsource/syne/700.css'
import '@fontsource/syne/800.css'
import './styles.css'

import { installAccount } from '../account/account'
import { reportFatal } from './fatal'
import { createInterfaceApp } from './interfaceApp'
import { followDocumentLanguage } from './locale'
import { useSettings } from './settings'
import { initialiseAccount } from './startup'

async function start(): Promise<void> {
  const { app } = createInterfaceApp()
  try {
    // Settings first: their normalisation decides the interface language of the very first screen.
    useSettings()
    followDocumentLanguage()
    installAccount()
    await initialiseAccount()
  } catch (error) {
    reportFatal(500, error)
  }
  app.mount('#app')
}

void start()
