// Driving a game screen in a test as a learner would: mounted under a router at its address,
// keys pressed on the window or on the focused control, controls clicked with the mouse or
// pressed from the keyboard.

import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import type { Pinia } from 'pinia'
import { nextTick, type Component } from 'vue'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'

export async function mountScreen(
  screen: Component, path: string, pinia: Pinia,
): Promise<{ wrapper: VueWrapper; router: Router }> {
  const router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/', component: { template: '<p/>' } },
      { path: '/reglages', component: { template: '<p/>' } },
      { path, component: screen },
    ],
  })
  await router.push(path)
  const wrapper = mount(screen, { global: { plugins: [pinia, router] }, attachTo: document.body })
  await flushPromises()
  return { wrapper, router }
}

/** A key pressed where the focus is (the window when nothing has it), as the browser sends it. */
export async function press(key: string): Promise<KeyboardEvent> {
  const target = document.activeElement ?? document.body
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true })
  target.dispatchEvent(event)
  await nextTick()
  return event
}

/** A mouse click: the control takes the focus, then the click arrives. */
export async function mouseClick(element: Element): Promise<void> {
  ;(element as HTMLElement).focus()
  element.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, detail: 1 }))
  await nextTick()
}

/**
 * A control reached with Tab and pressed with Enter: the key goes to the control, and when no
 * game handler took it the browser turns it into a click without a mouse (detail 0).
 */
export async function keyPress(element: Element): Promise<void> {
  ;(element as HTMLElement).focus()
  const event = new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true })
  element.dispatchEvent(event)
  if (!event.defaultPrevented) element.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, detail: 0 }))
  await nextTick()
}
