// Addresses live in the fragment (#/...), so the host can serve one page for every screen.

import { createRouter, createWebHashHistory, START_LOCATION, type Router, type RouteRecordRaw, type RouterHistory } from 'vue-router'
import { accountHooks } from './accountHooks'
import { setNavigationRouter } from './navigation'
import { isLivePathReleased } from './liveGates'
import { guardRedirect, NOT_FOUND_ROUTE, type GuardContext } from './routes'
import { SCREENS } from './screenRegistry'

function routeRecords(): RouteRecordRaw[] {
  const screens: RouteRecordRaw[] = SCREENS.map((screen) => ({ path: screen.path, name: screen.name, component: screen.screen }))
  return [
    ...screens,
    { path: '/:unknown(.*)*', name: NOT_FOUND_ROUTE, component: () => import('./components/NotFoundScreen.vue') },
  ]
}

function liveGuardContext(): GuardContext {
  return {
    accountAvailable: accountHooks.available(),
    signInRequired: accountHooks.signInRequired(),
    isRouteReleased: isLivePathReleased,
  }
}

export interface RouterOptions {
  /** The browser's fragment by default; tests pass a memory history. */
  history?: RouterHistory
  /** The live account state and release by default; tests pass their own. */
  guardContext?: () => GuardContext
  /** What the guards wait for before they decide: the account's start-up by default, so that a
   * link opened in the web build is judged once the server has said who is signed in. */
  ready?: () => Promise<void>
}

// The router hears the address only once its first navigation has ended, and that navigation then
// writes its own address: a link followed or an address typed while the first screen was still
// loading would be overwritten, and the learner left on the screen the page opened with. The first
// navigation goes instead to the address the page was moved to meanwhile.
function followAddressMovedDuringStart(router: Router, history: RouterHistory): void {
  let movedTo: string | undefined
  const stopListening = history.listen((to) => (movedTo = to))
  const removeGuard = router.beforeResolve((to, from) => {
    if (from !== START_LOCATION || movedTo === undefined) return true
    const address = movedTo
    movedTo = undefined
    return address === to.fullPath ? true : address
  })
  const stop = () => {
    stopListening()
    removeGuard()
  }
  router.isReady().then(stop, stop)
}

export function createAppRouter(options: RouterOptions = {}) {
  const history = options.history ?? createWebHashHistory()
  const router = createRouter({
    history,
    routes: routeRecords(),
    scrollBehavior: () => ({ top: 0 }),
  })
  const context = options.guardContext ?? liveGuardContext
  const ready = options.ready ?? (() => accountHooks.init())
  router.beforeEach(async (to) => {
    await ready()
    return guardRedirect(to, context()) ?? true
  })
  followAddressMovedDuringStart(router, history)
  setNavigationRouter(router)
  return router
}
