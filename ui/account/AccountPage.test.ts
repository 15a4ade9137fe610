// The account screen as a learner drives it, against the reference server on loopback.

import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import { KEYS } from '../shell/keys'
import { setNavigationRouter } from '../shell/navigation'
import { useSettings } from '../shell/settings'
import { useFreshStores } from '../testing/freshStores'
import { useReferenceServer } from '../testing/referenceServer'
import { useProgress } from '../progress/progress'
import { useAccount } from './account'
import AccountPage from './AccountPage.vue'

const pinia = useFreshStores()
const { password: PASSWORD, freshEmail, spyRequests } = useReferenceServer('page')
let wrapper: VueWrapper | undefined
let router: Router
afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  useAccount().stop()
  vi.restoreAllMocks()
  vi.useRealTimers()
})

async function open(address = '/compte'): Promise<VueWrapper> {
  useSettings().native = 'fr'
  useSettings().target = 'en'
  router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/compte', component: AccountPage }] })
  setNavigationRouter(router)
  await router.push(address)
  wrapper = mount(AccountPage, { global: { plugins: [pinia(), router] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

async function fill(w: VueWrapper, email: string | null, password: string | null): Promise<void> {
  if (email !== null) await w.get('[data-test="email-input"]').setValue(email)
  if (password !== null) await w.get('[data-test="password-input"]').setValue(password)
}

async function submit(w: VueWrapper): Promise<void> {
  await w.get('[data-test="account-form"]').trigger('submit')
  await vi.waitFor(() => expect(useAccount().syncing || w.find('[data-test="submit"][disabled]').exists()).toBe(false), { timeout: 15_000 })
  await flushPromises()
}

describe('signed out', () => {
  it('opens in login; the links switch modes with their fields and clear the message', async () => {
    const w = await open()
    expect(w.get('[data-test="account-form"]').attributes('data-mode')).toBe('login')
    expect(w.get('h1').text()).toBe('Se connecter')
    expect(w.get('[data-test="password-input"]').attributes('autocomplete')).toBe('current-password')

    await w.get('[data-test="to-forgot"]').trigger('click')
    expect(w.find('[data-test="password-input"]').exists()).toBe(false)
    expect(w.text()).toContain("Indiquez l'adresse e-mail de votre compte")

    await w.get('[data-test="back-to-login"]').trigger('click')
    await fill(w, 'nobody@example.com', 'wrong-password')
    await submit(w)
    expect(w.get('[data-test="message"]').text()).toBe('Adresse e-mail ou mot de passe incorrect.')
    await w.get('[data-test="to-register"]').trigger('click')
    expect(w.find('[data-test="message"]').exists()).toBe(false)
    expect(w.get('[data-test="password-input"]').attributes('autocomplete')).toBe('new-password')
    expect(w.text()).toContain('Au moins 8 caractères.')
  })

  it('a "reset" value in the address opens the new-password form with only the password', async () => {
    const w = await open('/compte?reset=abc123')
    expect(w.get('[data-test="account-form"]').attributes('data-mode')).toBe('reset')
    expect(w.find('[data-test="email-input"]').exists()).toBe(false)
    expect(w.findAll('input').map((input) => input.attributes('type'))).toEqual(['password'])
    await fill(w, null, 'a-new-password')
    await submit(w)
    expect(w.get('[data-test="message"]').attributes('data-code')).toBe('BAD_RESET_LINK')
  })

  it('registering without the consent box sends nothing and says why', async () => {
    const w = await open()
    await w.get('[data-test="to-register"]').trigger('click')
    await fill(w, freshEmail(), PASSWORD)
    const sent = spyRequests()
    await submit(w)
    expect(w.get('[data-test="message"]').text()).toBe("Cochez la case pour accepter les conditions d'utilisation et la politique de confidentialité.")
    expect(sent).toEqual([])
  })

  it('the consent links open the two documents in a dialog over the form', async () => {
    const w = await open()
    await w.get('[data-test="to-register"]').trigger('click')
    await w.get('[data-test="legal-cgu"]').trigger('click')
    await vi.waitFor(() => expect(document.querySelector('[data-test="legal-dialog"]')).not.toBeNull())
    expect(document.querySelector('dialog h2')?.textContent).toMatch(/utilisation/i)
    ;(document.querySelector('[data-test="legal-close"]') as HTMLButtonElement).click()
    await flushPromises()
    expect(document.querySelector('[data-test="legal-dialog"]')).toBeNull()
  })

  it('registers, lands on the signed-in view; the same address again offers to sign in instead', async () => {
    const email = freshEmail()
    useProgress().addXp(15)
    let w = await open()
    await w.get('[data-test="to-register"]').trigger('click')
    await fill(w, email, PASSWORD)
    await w.get('[data-test="consent"]').setValue(true)
    await submit(w)
    expect(w.get('[data-test="email"]').text()).toBe(email)
    expect(w.get('[data-test="message"]').text()).toBe('Votre progression est synchronisée.')
    expect(w.get('[data-test="last-sync"]').text()).not.toContain('—')
    // Synchronising again says its result once, beside the button, not also in the banner.
    await w.get('[data-test="sync-now"]').trigger('click')
    await vi.waitFor(() => expect(w.find('[data-test="sync-message"]').exists()).toBe(true), { timeout: 10_000 })
    expect(w.text().split('Votre progression est synchronisée.')).toHaveLength(2)
    expect(w.find('[data-test="message"]').exists()).toBe(false)

    await w.get('[data-test="logout"]').trigger('click')
    await vi.waitFor(() => expect(w.find('[data-test="account-form"]').exists()).toBe(true), { timeout: 10_000 })
    expect(localStorage.getItem(KEYS.accountToken)).toBeNull()
    expect(useProgress().state.xp).toBe(15)

    wrapper?.unmount()
    w = await open()
    await w.get('[data-test="to-register"]').trigger('click')
    await fill(w, email, PASSWORD)
    await w.get('[data-test="consent"]').setValue(true)
    await submit(w)
    expect(w.get('[data-test="message"]').text()).toBe(
      'Un compte existe déjà avec cette adresse e-mail. Connectez-vous, ou utilisez «\u202fMot de passe oublié\u202f».',
    )
    expect(w.get('[data-test="to-login"]').text()).toBe('J\'ai déjà un compte →')
    await w.get('[data-test="to-login"]').trigger('click')
    expect(w.get('[data-test="account-form"]').attributes('data-mode')).toBe('login')
  })
})

describe('signed in', () => {
  it('synchronises on demand, and deletes only on a second click within four seconds', async () => {
    const email = freshEmail()
    await useAccount().register(email, PASSWORD, 'fr')
    const w = await open()
    await w.get('[data-test="sync-now"]').trigger('click')
    await vi.waitFor(() => expect(w.find('[data-test="sync-message"]').exists()).toBe(true), { timeout: 10_000 })
    expect(w.get('[data-test="sync-message"]').text()).toBe('Votre progression est synchronisée.')

    await w.get('[data-test="delete"]').trigger('click')
    await w.get('[data-test="delete-password"]').setValue(PASSWORD)
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] })
    const sent = spyRequests()
    await w.get('[data-test="delete-form"]').trigger('submit')
    expect(w.get('[data-test="delete-confirm"]').text()).toBe('Cliquez encore pour confirmer')
    vi.advanceTimersByTime(4001)
    await flushPromises()
    expect(w.get('[data-test="delete-confirm"]').text()).toBe('Supprimer définitivement')
    expect(sent).toEqual([])
    await w.get('[data-test="delete-form"]').trigger('submit')
    await w.get('[data-test="delete-form"]').trigger('submit')
    vi.useRealTimers()
    await vi.waitFor(() => expect(w.find('[data-test="delete-message"]').exists()).toBe(true), { timeout: 10_000 })
    expect(sent).toEqual(['DELETE /api/auth/account'])
    expect(w.get('[data-test="delete-message"]').text()).toBe('Votre compte a été supprimé.')
    expect(useAccount().signedIn).toBe(false)
  })

  it('a failed synchronisation says the server could not be reached', async () => {
    await useAccount().register(freshEmail(), PASSWORD, 'fr')
    const w = await open()
    vi.spyOn(globalThis, 'fetch').mockRejectedValue(new TypeError('offline'))
    await w.get('[data-test="sync-now"]').trigger('click')
    await vi.waitFor(() => expect(w.find('[data-test="sync-message"]').exists()).toBe(true))
    expect(w.get('[data-test="sync-message"]').text()).toBe('Impossible de joindre le serveur de Talvino. Vérifiez votre connexion internet.')
  })
})
