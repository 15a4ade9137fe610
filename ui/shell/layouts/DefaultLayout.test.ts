import { enableAutoUnmount, flushPromises, mount } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h } from 'vue'
import { createMemoryHistory, RouterView } from 'vue-router'
import { accountHooks, setAccountHooks } from '../accountHooks'
import { createAppRouter } from '../router'
import { storeWriteFailure } from '../persisted'
import { useSettings } from '../settings'
import { translate } from '../locale'
import DefaultLayout from './DefaultLayout.vue'
import { useFreshStores } from '../../testing/freshStores'

const currentPinia = useFreshStores()
// The notice follows a module-wide signal: a layout left mounted by an earlier test would react too.
enableAutoUnmount(afterEach)
const originalHooks = { ...accountHooks }

afterEach(() => {
  setAccountHooks(originalHooks)
  storeWriteFailure.value = null
  vi.restoreAllMocks()
})

async function mountLayout(path = '/') {
  const router = createAppRouter({
    history: createMemoryHistory(),
    guardContext: () => ({ accountAvailable: true, signInRequired: false, isRouteReleased: () => true }),
  })
  await router.push(path)
  const Root = defineComponent(() => () => h(DefaultLayout, null, { default: () => h(RouterView) }))
  const wrapper = mount(Root, { global: { plugins: [currentPinia(), router] }, attachTo: document.body })
  await flushPromises()
  return { wrapper, router }
}

describe('default layout', () => {
  it('slides the menu in with a backdrop and closes it on navigation', async () => {
    const { wrapper, router } = await mountLayout('/legal')
    const aside = () => wrapper.find('aside')
    expect(aside().classes()).toContain('-translate-x-full')

    await wrapper.find('header button').trigger('click')
    expect(aside().classes()).toContain('translate-x-0')
    expect(wrapper.find('.bg-black\\/60').exists()).toBe(true)

    await router.push('/')
    await flushPromises()
    expect(aside().classes()).toContain('-translate-x-full')
  })

  it('closes the menu on a click on the backdrop', async () => {
    const { wrapper } = await mountLayout()
    await wrapper.find('header button').trigger('click')
    await wrapper.find('.bg-black\\/60').trigger('click')
    expect(wrapper.find('aside').classes()).toContain('-translate-x-full')
  })

  it('highlights the entry of the current screen only', async () => {
    const { wrapper } = await mountLayout('/')
    const current = wrapper.findAll('nav a[aria-current="page"]')
    expect(current.map((link) => link.attributes('href'))).toEqual(['/'])
  })
})

describe('the slid-in menu of a narrow window', () => {
  it('keeps the closed menu out of the tab order, takes the focus in when opened and closes on Escape', async () => {
    const { wrapper } = await mountLayout('/legal')
    const aside = () => wrapper.find('aside')
    expect(aside().classes()).toEqual(expect.arrayContaining(['invisible', 'md:visible']))

    const menuButton = wrapper.find<HTMLButtonElement>('[data-menu-button]')
    menuButton.element.focus()
    await menuButton.trigger('click')
    await flushPromises()
    expect(aside().classes()).not.toContain('invisible')
    expect(document.activeElement).toBe(wrapper.find('aside nav a[href="/"]').element)
    expect(wrapper.find('header').element.closest('[inert]')).not.toBeNull()

    await aside().trigger('keydown', { key: 'Escape' })
    await flushPromises()
    expect(aside().classes()).toContain('invisible')
    expect(wrapper.find('header').element.closest('[inert]')).toBeNull()
    expect(document.activeElement).toBe(menuButton.element)
  })
})

describe('the sidebar on a window too short for its entries', () => {
  // Places an element on the page, as a layout engine would.
  const place = (element: Element, top: number, bottom: number) =>
    vi.spyOn(element, 'getBoundingClientRect').mockReturnValue({ top, bottom, left: 0, right: 200, width: 200, height: bottom - top, x: 0, y: top, toJSON: () => ({}) })

  it.each([
    ['below the visible part', 60, 500, 540, 100 + 540 - 400],
    ['above the visible part', 60, 20, 60, 100 - (60 - 20)],
    ['already in sight', 60, 200, 240, 100],
  ])('scrolls its own list to the current entry when it lies %s', async (_case, listTop, entryTop, entryBottom, scrolled) => {
    const { wrapper, router } = await mountLayout('/')
    const nav = wrapper.find('aside nav').element as HTMLElement
    nav.scrollTop = 100
    place(nav, listTop, 400)
    const link = wrapper.findAll('aside nav a').at(-1)!
    place(link.element, entryTop, entryBottom)
    await router.push(link.attributes('href')!)
    await flushPromises()
    expect(nav.scrollTop).toBe(scrolled)
  })
})

describe('focus after a navigation', () => {
  it('lands on the new screen\'s heading, not on the sidebar link that was followed', async () => {
    const { wrapper, router } = await mountLayout('/')
    const link = wrapper.find<HTMLAnchorElement>('nav a[href="/"]')
    link.element.focus()
    await router.push('/legal')
    // The screen's code loads on demand.
    await vi.waitUntil(() => wrapper.find('main h1').exists() && document.activeElement !== link.element, { timeout: 4000 })
    const heading = wrapper.find('main h1')
    expect(document.activeElement).toBe(heading.element)
    expect(heading.attributes('tabindex')).toBe('-1')
  })
})

describe('a full key-value store', () => {
  it('tells the learner once that nothing is kept any more', async () => {
    const { wrapper } = await mountLayout('/')
    const settings = useSettings()
    expect(wrapper.find('[role="alert"]').exists()).toBe(false)

    vi.spyOn(console, 'error').mockImplementation(() => {})
    vi.spyOn(localStorage, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError')
    })
    settings.dailyGoal = 100
    await flushPromises()
    const notice = wrapper.find('[role="alert"]')
    expect(notice.text()).toContain(translate(settings.native, 'store.failed'))
    expect(settings.dailyGoal).toBe(100)

    await notice.find('button').trigger('click')
    settings.dailyGoal = 200
    await flushPromises()
    expect(wrapper.find('[role="alert"]').exists()).toBe(false)
  })
})
