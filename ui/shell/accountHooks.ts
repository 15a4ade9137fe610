// What the shell needs to know about the account, before the account module exists and without
// importing it: the account client fills these in when it loads.

import { isFeatureReleased } from './release'
import { runtimeConfig } from './runtimeConfig'

export interface AccountHooks {
  /** Start-up initialisation: restores the session and synchronises once. Never rejects. */
  init(): Promise<void>
  /** The account exists in this release. */
  available(): boolean
  /** Web build: the account is enabled and nobody is signed in, so screens wait for a sign-in. */
  signInRequired(): boolean
  /** The signed-in user's e-mail address, or null. */
  signedInEmail(): string | null
  /** The signed-in user's account id as text, or null. */
  signedInUserId(): string | null
}

const defaults: AccountHooks = {
  init: () => Promise.resolve(),
  available: () => runtimeConfig.target === 'web' || isFeatureReleased('compte'),
  signInRequired: () => false,
  signedInEmail: () => null,
  signedInUserId: () => null,
}

export const accountHooks: AccountHooks = { ...defaults }

/** Installs the account client's answers; the ones it leaves out keep their defaults. */
export function setAccountHooks(hooks: Partial<AccountHooks>): void {
  Object.assign(accountHooks, hooks)
}
