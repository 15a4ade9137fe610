import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { defineComponent, h } from 'vue'
import { createMemoryHistory, RouterView } from 'vue-router'
import { accountHooks, setAccountHooks } from '../accountHooks'
import { createAppRouter } from '../router'
import DefaultLayout from './DefaultLayout.vue'
import { useFreshStores } from '../../testing/freshStores'

const currentPinia = useFreshStores()
const originalHooks = { ...accountHooks }

afterEach(() => {
  setAccountHooks(originalHooks)
})

async function mountLayout(path = '/') {
  const router = createAppRouter({
    history: createMemoryHistory(),
    guardContext: () => ({ accountAvailable: true, signInRequired: false, isRouteReleased: () => true }),
  })
  await router.push(path)
  const Root = defineComponent(() => () => h(DefaultLayout, null, { default: () => h(RouterView) }))
  const wrapper = mount(Root, { global: { plugins: [currentPinia(), router] } })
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
