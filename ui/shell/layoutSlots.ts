// The places in the default layout that later parts of the interface fill: banners under the top
// bar (application update, new web release), dialog hosts (consent, review) and the overlay above
// everything (badge notice). A part registers its component once, when it loads.

import { markRaw, shallowReactive, type Component } from 'vue'

export type LayoutSlot = 'banner' | 'dialog' | 'overlay'

const slots = shallowReactive<Record<LayoutSlot, Array<{ id: string; component: Component }>>>({
  banner: [],
  dialog: [],
  overlay: [],
})

/** Adds a component to a slot; registering the same id again replaces it. */
export function registerLayoutComponent(slot: LayoutSlot, id: string, component: Component): void {
  const others = slots[slot].filter((entry) => entry.id !== id)
  slots[slot] = [...others, { id, component: markRaw(component) }]
}

export function layoutComponents(slot: LayoutSlot): ReadonlyArray<{ id: string; component: Component }> {
  return slots[slot]
}
