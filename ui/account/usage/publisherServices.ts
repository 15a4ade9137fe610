// What runs between the learner and the publisher once the splash has gone: an erase of usage
// data still owed, and the presence connection while consent is given.

import { watch } from 'vue'
import { accountHooks } from '../../shell/accountHooks'
import { useDevice } from '../../shell/device'
import { runtimeConfig } from '../../shell/runtimeConfig'
import { afterSplash } from '../../shell/startup'
import { useUsageConsent } from './consent'
import { PresenceConnection, type PresenceSnapshot, type SocketLike } from './presence'

function startPresence(): PresenceConnection {
  const consent = useUsageConsent()
  const { device } = useDevice()
  const snapshot = (): PresenceSnapshot => {
    const id = accountHooks.signedInUserId()
    return {
      granted: consent.granted,
      withCountry: consent.withCountry,
      device: { id: device.id, name: device.name, platform: device.platform },
      user: id ? { id, email: accountHooks.signedInEmail() ?? '' } : null,
    }
  }
  const presence = new PresenceConnection(runtimeConfig.servicesBaseUrl, snapshot, (address) => new WebSocket(address) as unknown as SocketLike)
  watch(
    () => [consent.granted, consent.withCountry, device.id, accountHooks.signedInUserId()] as const,
    () => presence.renew(),
  )
  window.addEventListener('pagehide', () => presence.stop())
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') presence.wake()
  })
  presence.connect()
  return presence
}

export function registerPublisherServices(): void {
  afterSplash(() => useUsageConsent().retryErase())
  afterSplash(() => void startPresence())
}
