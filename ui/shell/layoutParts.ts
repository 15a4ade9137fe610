// The parts of the interface that live in the default layout's places rather than on a screen:
// registered here, once, when the application is built.

import ReviewModal from '../account/review/ReviewModal.vue'
import UsageConsentModal from '../account/usage/UsageConsentModal.vue'
import BadgeNotice from '../progress/BadgeNotice.vue'
import WebReleaseBanner from './components/WebReleaseBanner.vue'
import { registerLayoutComponent } from './layoutSlots'
import { runtimeConfig } from './runtimeConfig'
import UpdateBanner from './update/UpdateBanner.vue'

export function registerLayoutParts(): void {
  if (runtimeConfig.target === 'web') registerLayoutComponent('banner', 'web-release', WebReleaseBanner)
  else registerLayoutComponent('banner', 'update', UpdateBanner)
  registerLayoutComponent('dialog', 'usage-consent', UsageConsentModal)
  registerLayoutComponent('dialog', 'review', ReviewModal)
  registerLayoutComponent('overlay', 'badge-notice', BadgeNotice)
}
