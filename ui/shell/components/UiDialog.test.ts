import { enableAutoUnmount, mount } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { defineComponent, h, nextTick, ref } from 'vue'
import UiDialog from './UiDialog.vue'
import { useFreshStores } from '../../testing/freshStores'

// The close button's label follows the interface language, from the settings store.
useFreshStores()

enableAutoUnmount(afterEach)

// An owner as every dialog of the interface has one: a button that opens it, `open` bound both ways.
function mountOwner(dismissible = true) {
  const open = ref(false)
  const Owner = defineComponent(() => () => [
    h('button', { id: 'opener', onClick: () => (open.value = true) }, 'Open'),
    h(
      UiDialog,
      { open: open.value, 'onUpdate:open': (value: boolean) => (open.value = value), title: 'Supprimer la liste ?', dismissible },
      {
        default: () => h('p', 'Elle sera perdue.'),
        actions: ({ close }: { close: () => void }) => h('button', { id: 'cancel', onClick: close }, 'Annuler'),
      },
    ),
  ])
  const wrapper = mount(Owner, { attachTo: document.body })
  const dialog = () => wrapper.find('dialog').element as HTMLDialogElement
  return { wrapper, open, dialog }
}

async function openFromButton(owner: ReturnType<typeof mountOwner>) {
  const opener = owner.wrapper.find<HTMLButtonElement>('#opener').element
  opener.focus()
  await owner.wrapper.find('#opener').trigger('click')
  await nextTick()
  return opener
}

describe('the dialog frame', () => {
  it('opens as a modal dialog named by its title', async () => {
    const owner = mountOwner()
    expect(owner.dialog().open).toBe(false)
    await openFromButton(owner)
    expect(owner.dialog().open).toBe(true)
    const titleId = owner.dialog().getAttribute('aria-labelledby')!
    expect(document.getElementById(titleId)?.textContent).toBe('Supprimer la liste ?')
  })

  it.each([
    ['Escape', (owner: ReturnType<typeof mountOwner>) => owner.dialog().dispatchEvent(new Event('cancel', { cancelable: true }))],
    ['its ✕ button', (owner: ReturnType<typeof mountOwner>) => owner.wrapper.find('dialog button[aria-label]').trigger('click')],
    ['an action', (owner: ReturnType<typeof mountOwner>) => owner.wrapper.find('#cancel').trigger('click')],
    ['a click on the backdrop', (owner: ReturnType<typeof mountOwner>) => owner.wrapper.find('dialog').trigger('click')],
  ])('closes on %s and gives the focus back to the opener', async (_, close) => {
    const owner = mountOwner()
    const opener = await openFromButton(owner)
    ;(owner.wrapper.find('#cancel').element as HTMLElement).focus()
    await close(owner)
    await nextTick()
    expect(owner.open.value).toBe(false)
    expect(owner.dialog().open).toBe(false)
    expect(document.activeElement).toBe(opener)
  })

  it('keeps a question that must be answered open on Escape and on the backdrop', async () => {
    const owner = mountOwner(false)
    await openFromButton(owner)
    const cancel = new Event('cancel', { cancelable: true })
    owner.dialog().dispatchEvent(cancel)
    await owner.wrapper.find('dialog').trigger('click')
    await nextTick()
    expect(cancel.defaultPrevented).toBe(true)
    expect(owner.open.value).toBe(true)
    expect(owner.dialog().open).toBe(true)
    expect(owner.wrapper.find('dialog button[aria-label]').exists()).toBe(false)
  })

  it('stays open when the close event of its previous closing arrives after it opened again', async () => {
    const owner = mountOwner()
    const opener = await openFromButton(owner)
    owner.dialog().dispatchEvent(new Event('cancel', { cancelable: true }))
    await nextTick()
    expect(owner.dialog().open).toBe(false)
    await owner.wrapper.find('#opener').trigger('click')
    await nextTick()
    ;(owner.wrapper.find('#cancel').element as HTMLElement).focus()
    owner.dialog().dispatchEvent(new Event('close'))
    await nextTick()
    expect(owner.open.value).toBe(true)
    expect(owner.dialog().open).toBe(true)
    expect(document.activeElement).not.toBe(opener)
  })

  it('tells its owner when the engine closes it', async () => {
    const owner = mountOwner()
    await openFromButton(owner)
    owner.dialog().close()
    await nextTick()
    expect(owner.open.value).toBe(false)
  })
})
