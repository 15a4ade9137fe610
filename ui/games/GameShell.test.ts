import { mount, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it } from 'vitest'
import { createMemoryHistory, createRouter } from 'vue-router'
import { useSettings } from '../shell/settings'
import GameShell from './GameShell.vue'
import { resultHeadingKey, resultPercent } from './result'
import { useFreshStores } from '../testing/freshStores'

const currentPinia = useFreshStores()
let wrapper: VueWrapper | undefined

beforeEach(() => {
  useSettings().native = 'fr'
  useSettings().target = 'en'
})

afterEach(() => {
  wrapper?.unmount()
})

function mountShell(props: Record<string, unknown>) {
  const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/', component: { template: '<p/>' } }] })
  wrapper = mount(GameShell, {
    props: { title: 'Cartes', icon: '🃏', themes: [], theme: 'bases', ...props, score: { finished: false, correct: 0, total: 0, xpEarned: 0, ...(props.score as object) } },
    slots: { default: '<p data-test="game">game</p>', banner: '<p data-test="banner">banner</p>' },
    global: { plugins: [currentPinia(), router] },
    attachTo: document.body,
  })
  return wrapper
}

describe('result heading', () => {
  it.each([
    [9, 10, 90, 'shell.great'],
    [17, 19, 89, 'shell.good'],
    [7, 10, 70, 'shell.good'],
    [2, 5, 40, 'shell.start'],
    [39, 100, 39, 'shell.courage'],
    [0, 0, 0, 'shell.courage'],
  ])('%i of %i is %i % and "%s"', (correct, total, pct, key) => {
    expect(resultPercent(correct, total)).toBe(pct)
    expect(resultHeadingKey(pct)).toBe(key)
  })
})

describe('game shell', () => {
  it('shows the banner, the game and a progress bar while playing', () => {
    const w = mountShell({ progress: 0.25 })
    expect(w.find('[data-test="banner"]').exists()).toBe(true)
    expect(w.find('[data-test="game"]').exists()).toBe(true)
    expect(w.get('[role="progressbar"]').attributes('aria-valuenow')).toBe('25')
    expect(w.get('h1').text()).toContain('Cartes')
    expect(w.get('a[href="/"]').attributes('aria-label')).toBe("Retour à l'accueil")
  })

  it.each([
    [1 / 3, '33.33333333333333%', '33'],
    [2 / 3, '66.66666666666666%', '67'],
    [0.125, '12.5%', '13'],
    [0, '0%', '0'],
    [1, '100%', '100'],
  ])('fills the bar to the exact fraction %d and rounds only the spoken value', (progress, width, spoken) => {
    const bar = mountShell({ progress }).get('[role="progressbar"]')
    expect(bar.attributes('aria-valuenow')).toBe(spoken)
    expect((bar.element.firstElementChild as HTMLElement).style.width).toBe(width)
  })

  it('has no progress bar without progress', () => {
    expect(mountShell({}).find('[role="progressbar"]').exists()).toBe(false)
  })

  it('shows the result card instead of the game once finished, 0 / 0 with no answer', async () => {
    const w = mountShell({ progress: 1, score: { finished: true } })
    const card = w.get('[data-test="result"]')
    expect(w.find('[data-test="game"]').exists()).toBe(false)
    expect(w.find('[role="progressbar"]').exists()).toBe(false)
    expect(card.get('h2').text()).toBe('Courage, ça viendra\u202f!')
    expect(card.text()).toContain('0 / 0 réponses justes (0 %)')
    expect(card.text()).toContain('⭐ +0 XP')
    expect(card.get('img').attributes('width')).toBe('130')
  })

  it('reports a good round and replays', async () => {
    const w = mountShell({ score: { finished: true, correct: 11, total: 12, xpEarned: 120 } })
    expect(w.get('h2').text()).toBe('Extraordinaire\u202f!')
    expect(w.text()).toContain('11 / 12 réponses justes (92 %)')
    expect(w.text()).toContain('⭐ +120 XP')
    await w.get('[data-test="replay"]').trigger('click')
    expect(w.emitted('replay')).toHaveLength(1)
  })

  it('gives the replay button the focus when the round ends', async () => {
    const w = mountShell({})
    await w.setProps({ score: { finished: true, correct: 1, total: 1, xpEarned: 0 } })
    await new Promise((resolve) => setTimeout(resolve))
    expect(document.activeElement).toBe(w.get('[data-test="replay"]').element)
  })
})
