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
import { useDevice } from './device'
import { followDocumentLanguage } from './locale'
import { createAppRouter } from './router'
import { useSettings } from './settings'

const app = createApp(App)
app.use(createPinia())
app.use(createAppRouter())

// Settings first: their normalisation decides the interface language of the very first screen.
useSettings()
followDocumentLanguage()
void useDevice().init()

app.mount('#app')
