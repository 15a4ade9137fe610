import { mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it } from 'vitest'
import { nextTick } from 'vue'
import { useSettings } from '../shell/settings'
import type { ThemeOption } from './pairCatalog'
import ThemePicker from './ThemePicker.vue'
import { useFreshStores } from '../testing/freshStores'

function option(id: string, name: string, category: string, level: 'A1' | 'A2' | undefined, words: number, sentences = 0): ThemeOption {
  if (level === undefined) return { id, name, icon: '📝', category, words, sentences, custom: true }
  return { id, name, icon: '⭐', level, category, description: '', words, sentences }
}

const THEMES: ThemeOption[] = [
  option('bases', 'Basics', 'Les essentiels', 'A1', 60, 1),
  option('famille', 'Family', 'Les personnes', 'A1', 40, 12),
  option('couleurs', 'Colours', 'Les essentiels', 'A1', 1, 0),
  option('voyage', 'Travel', 'Rubrique inconnue', 'A2', 30, 9),
  option('mes:abc', 'Kitchen', 'Mes listes', undefined, 2, 0),
]

const currentPinia = useFreshStores()
let wrapper: VueWrapper | undefined

beforeEach(() => {
  useSettings().native = 'en'
  useSettings().target = 'fr'
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
})

function mountPicker(props: Partial<{ modelValue: string; unit: 'words' | 'sentences'; themes: ThemeOption[] }> = {}) {
  wrapper = mount(ThemePicker, {
    props: { modelValue: 'famille', themes: THEMES, ...props },
    attachTo: document.body,
    global: { plugins: [currentPinia()] },
  })
  return wrapper
}

const toggle = (w: VueWrapper) => w.get('[data-test="picker-toggle"]')
const isOpen = (w: VueWrapper) => toggle(w).attributes('aria-expanded') === 'true'

describe('closed picker', () => {
  it('shows the chosen theme with its level and the number of themes', () => {
    const text = toggle(mountPicker()).text()
    expect(text).toContain('Family')
    expect(text).toContain('A1')
    expect(text).toContain('▼ 5 themes')
  })

  it.each([
    ['a theme no longer offered', { modelValue: 'disparu' }, 'Choose a theme'],
    ['no theme at all', { modelValue: 'bases', themes: [] }, 'Choose a theme'],
  ])('invites a choice when it shows %s', (_, props, text) => {
    const picker = mountPicker(props)
    expect(toggle(picker).text()).toContain(text)
    expect(picker.get('[role="listbox"]').attributes('aria-label')).toBe(text)
  })

  it('invites the choice in the interface language', () => {
    useSettings().native = 'ru'
    useSettings().target = 'en'
    expect(toggle(mountPicker({ modelValue: 'disparu' })).text()).toContain('Выбрать тему')
  })

  it('shows no level for a list', () => {
    expect(toggle(mountPicker({ modelValue: 'mes:abc' })).text()).not.toMatch(/A1|A2/)
  })
})

describe('open picker', () => {
  it('groups options by category in order of first appearance, with localised headings', async () => {
    const w = mountPicker()
    await toggle(w).trigger('click')
    expect(isOpen(w)).toBe(true)
    expect(toggle(w).text()).toContain('▲')
    const groups = w.findAll('[role="group"]')
    expect(groups.map((group) => group.find('[role="presentation"]').text())).toEqual([
      'The essentials',
      'People',
      'Rubrique inconnue',
      'My lists',
    ])
    expect(groups[0]!.findAll('[role="option"]').map((item) => item.attributes('data-theme'))).toEqual(['bases', 'couleurs'])
  })

  it.each([
    ['words', 'couleurs', 'A1 · 1 word'],
    ['words', 'mes:abc', '2 words'],
    ['sentences', 'famille', 'A1 · 12 sentences'],
    ['sentences', 'couleurs', 'A1 · 0 sentences'],
  ] as const)('counts %s: %s reads "%s"', async (unit, id, line) => {
    const w = mountPicker({ unit })
    await toggle(w).trigger('click')
    expect(w.get(`[data-theme="${id}"]`).text()).toContain(line)
  })

  it('marks the chosen option selected', async () => {
    const w = mountPicker()
    await toggle(w).trigger('click')
    expect(w.findAll('[aria-selected="true"]').map((item) => item.attributes('data-theme'))).toEqual(['famille'])
  })

  it('emits the clicked option, closes and gives the focus back to the page', async () => {
    const w = mountPicker()
    await toggle(w).trigger('click')
    await w.get('[data-theme="voyage"]').trigger('click')
    expect(w.emitted('update:modelValue')).toEqual([['voyage']])
    expect(isOpen(w)).toBe(false)
    expect(document.activeElement).toBe(document.body)
  })

  it('closes on Escape and on a click outside', async () => {
    const w = mountPicker()
    await toggle(w).trigger('click')
    document.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape' }))
    await nextTick()
    expect(isOpen(w)).toBe(false)

    await toggle(w).trigger('click')
    document.body.dispatchEvent(new Event('pointerdown', { bubbles: true }))
    await nextTick()
    expect(isOpen(w)).toBe(false)
    expect(w.emitted('update:modelValue')).toBeUndefined()
  })
})

describe('keyboard', () => {
  it('opens with the arrow, moves through the options and chooses with Enter', async () => {
    const w = mountPicker()
    await toggle(w).trigger('keydown', { key: 'ArrowDown' })
    await nextTick()
    const list = w.get('[role="listbox"]')
    expect(document.activeElement).toBe(list.element)
    expect(list.attributes('aria-activedescendant')).toBe(w.get('[data-theme="famille"]').attributes('id'))
    await list.trigger('keydown', { key: 'ArrowDown' })
    await list.trigger('keydown', { key: 'ArrowDown' })
    await list.trigger('keydown', { key: 'Enter' })
    expect(w.emitted('update:modelValue')).toEqual([['voyage']])
  })

  it('jumps to a name by its first letters, and stops at the ends', async () => {
    const w = mountPicker()
    await toggle(w).trigger('click')
    const list = w.get('[role="listbox"]')
    await list.trigger('keydown', { key: 'k' })
    await list.trigger('keydown', { key: 'End' })
    await list.trigger('keydown', { key: 'ArrowDown' })
    await list.trigger('keydown', { key: ' ' })
    await toggle(w).trigger('click')
    await w.get('[role="listbox"]').trigger('keydown', { key: 'c' })
    await w.get('[role="listbox"]').trigger('keydown', { key: 'Enter' })
    expect(w.emitted('update:modelValue')).toEqual([['mes:abc'], ['couleurs']])
  })

  it('keeps the keys it uses from the rest of the window', async () => {
    const w = mountPicker()
    await toggle(w).trigger('click')
    const seen: string[] = []
    const listener = (event: KeyboardEvent) => seen.push(`${event.key}:${event.defaultPrevented}`)
    window.addEventListener('keydown', listener)
    w.get('[role="listbox"]').element.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowRight', bubbles: true, cancelable: true }))
    w.get('[role="listbox"]').element.dispatchEvent(new KeyboardEvent('keydown', { key: 'ArrowDown', bubbles: true, cancelable: true }))
    window.removeEventListener('keydown', listener)
    expect(seen).toEqual(['ArrowRight:false'])
  })
})
