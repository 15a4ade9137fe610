// The parts of the interface that live in the default layout's places rather than on a screen:
// registered here, once, when the application is built.

import BadgeNotice from '../progress/BadgeNotice.vue'
import { registerLayoutComponent } from './layoutSlots'

export function registerLayoutParts(): void {
  registerLayoutComponent('overlay', 'badge-notice', BadgeNotice)
}
