import { enableAutoUnmount, mount } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { nextTick } from 'vue'
import { RELEASED_LANGS, type LangCode } from '../languages'
import { useSettings } from '../settings'
import LangSelect from './LangSelect.vue'
import { useFreshStores } from '../../testing/freshStores'

useFreshStores()
enableAutoUnmount(afterEach)

function mountPicker(value: LangCode = 'it') {
  useSettings().native = 'fr' // French names: Anglais, Italien, Espagnol…
  const chosen: LangCode[] = []
  const wrapper = mount(LangSelect, {
    props: { modelValue: value, label: 'Langue apprise', 'onUpdate:modelValue': (code: LangCode) => chosen.push(code) },
    attachTo: document.body,
  })
  const button = wrapper.find('button')
  const list = () => wrapper.find('[role="listbox"]')
  const activeOption = () => document.getElementById(list().attributes('aria-activedescendant')!)?.textContent?.trim()
  const press = async (key: string) => {
    await (list().exists() ? list() : button).trigger('keydown', { key })
    await nextTick()
  }
  return { wrapper, button, list, activeOption, press, chosen }
}

describe('the language picker', () => {
  it('lists the released languages as options, the chosen one selected', async () => {
    const picker = mountPicker('it')
    expect(picker.button.attributes()).toMatchObject({ 'aria-haspopup': 'listbox', 'aria-expanded': 'false' })
    // Named by its label and the language chosen.
    const name = picker.button.attributes('aria-labelledby')!.split(' ').map((id) => document.getElementById(id)?.textContent)
    expect(name).toEqual(['Langue apprise', 'Italien'])
    await picker.button.trigger('click')
    const options = picker.list().findAll('[role="option"]')
    expect(options).toHaveLength(RELEASED_LANGS.length)
    const selected = options.filter((option) => option.attributes('aria-selected') === 'true')
    expect(selected).toHaveLength(1)
    expect(selected[0]!.text()).toContain('Italien')
    expect(picker.button.attributes('aria-expanded')).toBe('true')
  })

  it('is driven by the keyboard: arrows, Home, End, a letter, Enter', async () => {
    const picker = mountPicker('it')
    await picker.press('ArrowDown')
    expect(document.activeElement).toBe(picker.list().element)
    expect(picker.activeOption()).toContain('Italien')
    await picker.press('ArrowDown')
    expect(picker.activeOption()).toContain('Espagnol')
    await picker.press('ArrowUp')
    await picker.press('ArrowUp')
    expect(picker.activeOption()).toContain('Anglais')
    await picker.press('End')
    expect(picker.activeOption()).toContain('Néerlandais')
    await picker.press('ArrowDown')
    expect(picker.activeOption()).toContain('Néerlandais')
    await picker.press('Home')
    expect(picker.activeOption()).toContain('Français')
    await picker.press('a')
    expect(picker.activeOption()).toContain('Anglais')
    await picker.press('a')
    expect(picker.activeOption()).toContain('Allemand')
    await picker.press('Enter')
    expect(picker.chosen).toEqual(['de'])
    expect(picker.list().exists()).toBe(false)
    expect(document.activeElement).toBe(picker.button.element)
  })

  it('closes on Escape without choosing, and keeps its keys from the window', async () => {
    const picker = mountPicker('en')
    const reachedWindow: string[] = []
    const listener = (event: KeyboardEvent) => reachedWindow.push(event.key)
    window.addEventListener('keydown', listener)
    try {
      await picker.press('ArrowUp')
      await picker.press('ArrowDown')
      await picker.press(' ')
      expect(picker.chosen).toEqual(['it'])
      await picker.press('ArrowDown')
      await picker.press('Escape')
    } finally {
      window.removeEventListener('keydown', listener)
    }
    expect(picker.chosen).toEqual(['it'])
    expect(picker.list().exists()).toBe(false)
    expect(document.activeElement).toBe(picker.button.element)
    expect(reachedWindow).toEqual([])
  })

  it('chooses with the mouse and leaves the focus for the screen\'s keys', async () => {
    const picker = mountPicker('fr')
    await picker.button.trigger('click')
    const spanish = picker.list().findAll('[role="option"]').find((option) => option.text().includes('Espagnol'))!
    await spanish.trigger('click', { detail: 1 })
    expect(picker.chosen).toEqual(['es'])
    expect(document.activeElement).not.toBe(picker.button.element)
  })
})
