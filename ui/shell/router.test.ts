import { afterEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createWebHashHistory } from 'vue-router'
import { createReleaseGate } from './release'
import { createAppRouter } from './router'
import { guardRedirect, NOT_FOUND_ROUTE, type GuardContext } from './routes'

const current = createReleaseGate('2.3.4')
const firstRelease = createReleaseGate('1.0.0')

function context(overrides: Partial<GuardContext> = {}): GuardContext {
  return { accountAvailable: true, signInRequired: false, isRouteReleased: current.isRouteReleased, ...overrides }
}

async function landing(path: string, ctx: GuardContext = context()) {
  const router = createAppRouter({ history: createMemoryHistory(), guardContext: () => ctx })
  await router.push(path)
  return router.currentRoute.value
}

afterEach(() => window.history.replaceState(null, '', '/'))

describe('guards', () => {
  it('reads the address fragment: an unknown game lands home, an unknown path on the not-found screen', async () => {
    window.history.replaceState(null, '', '/#/jeux/inconnu')
    const router = createAppRouter({ history: createWebHashHistory(), guardContext: () => context() })
    await router.push(window.location.hash.slice(1))
    expect(router.currentRoute.value.name).toBe('index')
    expect(window.location.hash).toBe('#/')

    await router.push('/inconnu')
    expect(router.currentRoute.value.name).toBe(NOT_FOUND_ROUTE)
    expect(window.location.hash).toBe('#/inconnu')

    // Not a game name: the release rule lets it pass, and nothing matches it.
    await router.push('/jeux/inconnu2')
    expect(router.currentRoute.value.name).toBe(NOT_FOUND_ROUTE)
  })

  it('decides on a link once the account has started: a visitor found signed in stays on the link', async () => {
    let signedIn = false
    let started!: () => void
    const ready = new Promise<void>((resolve) => (started = resolve))
    const router = createAppRouter({
      history: createMemoryHistory(),
      guardContext: () => context({ signInRequired: !signedIn }),
      ready: () => ready,
    })
    const arrived = router.push('/jeux/cartes')
    signedIn = true
    started()
    await arrived
    expect(router.currentRoute.value.path).toBe('/jeux/cartes')
  })

  it('sends "/compte" home when the account is not in this release', async () => {
    expect((await landing('/compte', context({ accountAvailable: false }))).path).toBe('/')
    // Available but with no screen built into this interface: the not-found screen, not home.
    expect((await landing('/compte', context({ accountAvailable: true }))).path).toBe('/compte')
  })

  it('sends a screen the release does not offer home, and lets offered ones through', async () => {
    const old = context({ isRouteReleased: firstRelease.isRouteReleased })
    expect((await landing('/jeux/orthographe', old)).path).toBe('/')
    expect((await landing('/listes/abc', old)).path).toBe('/')
    expect((await landing('/legal?doc=cgu', old)).name).toBe('legal')
  })

  it('keeps query values on the screens that read them', async () => {
    const route = await landing('/legal?doc=privacy&lang=de')
    expect(route.query).toEqual({ doc: 'privacy', lang: 'de' })
  })

  it.each([
    ['/', { path: '/compte' }],
    ['/jeux/cartes?revision=jour', { path: '/compte' }],
    ['/compte?reset=tok123', null],
    ['/legal', null],
    ['/reglages?reset=tok123', { path: '/compte', query: { reset: 'tok123' } }],
  ])('web build with nobody signed in: %s', (address, expected) => {
    const [path, search] = address.split('?')
    const query = Object.fromEntries(new URLSearchParams(search ?? ''))
    expect(guardRedirect({ path, query }, context({ signInRequired: true }))).toEqual(expected)
  })

  it('applies the account guard before the release guard', () => {
    const refuseAll = context({ accountAvailable: false, isRouteReleased: () => false })
    expect(guardRedirect({ path: '/compte', query: {} }, refuseAll)).toEqual({ path: '/' })
  })
})

describe('the first navigation', () => {
  /** A router on the address fragment whose first navigation, to `opened`, waits for `started`. */
  function startingRouter(opened: string, ctx: GuardContext = context()) {
    window.history.replaceState(null, '', `/#${opened}`)
    let started!: () => void
    const ready = new Promise<void>((resolve) => (started = resolve))
    const router = createAppRouter({ history: createWebHashHistory(), guardContext: () => ctx, ready: () => ready })
    const first = router.push(opened)
    return { router, started, first }
  }

  /** What the browser does when a link is followed or the address edited: a new fragment, then popstate. */
  function moveAddress(address: string): void {
    window.history.pushState(null, '', `/#${address}`)
    window.dispatchEvent(new PopStateEvent('popstate', { state: null }))
  }

  // The last is a game this release does not offer: the guards still send it home.
  it.each([
    ['/jeux/dictee', '/jeux/dictee'],
    ['/jeux/cartes?revision=jour', '/jeux/cartes?revision=jour'],
    ['/', '/'],
    ['/jeux/inconnu', '/'],
  ])('after a move to %s while the first screen loads, lands on %s', async (address, expected) => {
    const { router, started, first } = startingRouter('/')
    moveAddress(address)
    started()
    await first
    await router.isReady()
    await vi.waitFor(() => expect(router.currentRoute.value.fullPath).toBe(expected))
    expect(window.location.hash).toBe(`#${expected}`)
  })

  it('keeps the last of several moves', async () => {
    const { router, started, first } = startingRouter('/')
    moveAddress('/jeux/dictee')
    moveAddress('/jeux/orthographe')
    started()
    await first
    await vi.waitFor(() => expect(router.currentRoute.value.path).toBe('/jeux/orthographe'))
  })

  it('still applies its own redirection when the address has not moved', async () => {
    const { router, started, first } = startingRouter('/jeux/orthographe', context({ isRouteReleased: firstRelease.isRouteReleased }))
    started()
    await first
    expect(router.currentRoute.value.path).toBe('/')
    expect(window.location.hash).toBe('#/')
  })

  it('leaves later moves to the router itself', async () => {
    const { router, started, first } = startingRouter('/')
    started()
    await first
    moveAddress('/jeux/dictee')
    await vi.waitFor(() => expect(router.currentRoute.value.path).toBe('/jeux/dictee'))
    await router.push('/reglages')
    expect(router.currentRoute.value.path).toBe('/reglages')
  })
})
