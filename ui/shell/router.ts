// Addresses live in the fragment (#/...), so the host can serve one page for every screen.

import { createRouter, createWebHashHistory, type RouteRecordRaw } from 'vue-router'
import { setNavigationRouter } from './navigation'
import { isRouteReleased } from './release'

const routes: RouteRecordRaw[] = [
  { path: '/', name: 'index', component: () => import('./pages/IndexPage.vue') },
  { path: '/:unknown(.*)*', redirect: '/' },
]

export function createAppRouter() {
  const router = createRouter({ history: createWebHashHistory(), routes })
  // A screen the running release does not offer yet leads home, whatever the address says.
  router.beforeEach((to) => (isRouteReleased(to.path) ? true : { path: '/' }))
  setNavigationRouter(router)
  return router
}
