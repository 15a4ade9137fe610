// The interface application with its store, router and fatal-error handlers, mounted by the
// entry point (and by tests, which pass their own history and guard context).

import { createPinia } from 'pinia'
import { createApp } from 'vue'
import App from './App.vue'
import { fatalErrorHandlers } from './fatal'
import { registerPublisherServices } from '../account/usage/publisherServices'
import { registerLayoutParts } from './layoutParts'
import { createAppRouter, type RouterOptions } from './router'

export function createInterfaceApp(routerOptions: RouterOptions = {}) {
  registerLayoutParts()
  registerPublisherServices()
  const app = createApp(App)
  const pinia = createPinia()
  app.use(pinia)
  const router = createAppRouter(routerOptions)
  app.use(fatalErrorHandlers(router))
  app.use(router)
  return { app, pinia, router }
}
