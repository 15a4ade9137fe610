import { flushPromises, mount } from '@vue/test-utils'
import { beforeEach, describe, expect, it } from 'vitest'
import { createMemoryHistory, RouterView } from 'vue-router'
import { LEGAL_DOCS } from './index'
import { createAppRouter } from '../router'
import { useSettings } from '../settings'
import { useFreshStores } from '../../testing/freshStores'

const currentPinia = useFreshStores()

beforeEach(() => {
  useSettings().native = 'it'
})

async function open(address: string) {
  const router = createAppRouter({
    history: createMemoryHistory(),
    guardContext: () => ({ accountAvailable: true, signInRequired: false, isRouteReleased: () => true }),
  })
  await router.push(address)
  const page = mount(RouterView, { global: { plugins: [currentPinia(), router] } })
  await flushPromises()
  return page
}

describe('legal screen', () => {
  it('shows the publisher information in the interface language by default, with the French-version note', async () => {
    const page = await open('/legal')
    expect(page.find('h1').text()).toBe('Note legali')
    expect(page.find('[role="tab"][aria-selected="true"]').text()).toBe(LEGAL_DOCS.it.docs.mentions.name)
    expect(page.find('#mentions-editeur').exists()).toBe(true)
    expect(page.text()).toContain(LEGAL_DOCS.it.prevailNote)
    expect(document.title).toBe(`${LEGAL_DOCS.it.docs.mentions.name} — Talvino`)
  })

  it('takes the document and the language from the address; French carries no note', async () => {
    const page = await open('/legal?doc=privacy&lang=fr')
    expect(page.find('h1').text()).toBe('Informations légales')
    const anchors = page.findAll('section[id]').map((section) => section.attributes('id'))
    expect(anchors).toEqual(LEGAL_DOCS.fr.docs.privacy.sections.map((s) => `privacy-${s.id}`))
    for (const lang of ['en', 'de', 'ru']) expect(page.text()).not.toContain(LEGAL_DOCS[lang as 'en'].prevailNote)
  })

  it('lists the components and the full font licences', async () => {
    const page = await open('/legal?doc=licences&lang=ru')
    expect(page.findAll('tbody tr').length).toBeGreaterThan(10)
    expect(page.findAll('pre').map((pre) => pre.text().slice(0, 40))).toEqual([
      expect.stringContaining('Inter Project Authors'),
      expect.stringContaining('Syne Project Authors'),
    ])
  })
})
