import { mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory } from 'vue-router'
import { DEFAULT_THEME } from '../../content'
import { usePairCatalog } from '../../games/pairCatalog'
import { useProgress } from '../../progress/progress'
import { translate } from '../locale'
import { createAppRouter } from '../router'
import { useSettings } from '../settings'
import WelcomeCard from './WelcomeCard.vue'
import { useFreshStores } from '../../testing/freshStores'

const currentPinia = useFreshStores()

beforeEach(() => {
  const settings = useSettings()
  settings.native = 'fr'
  settings.target = 'en'
})

afterEach(() => {
  vi.useRealTimers()
})

function mountCard() {
  const router = createAppRouter({
    history: createMemoryHistory(),
    guardContext: () => ({ accountAvailable: true, signInRequired: false, isRouteReleased: () => true }),
  })
  return mount(WelcomeCard, { global: { plugins: [currentPinia(), router] } })
}

function makeDue(count: number): void {
  const progress = useProgress()
  const words = usePairCatalog().wordsIn(DEFAULT_THEME).slice(0, count)
  expect(words).toHaveLength(count)
  // A wrong answer makes a word due at once.
  for (const word of words) progress.recordAnswer('en', word.id, false)
}

describe('welcome card', () => {
  it('offers the flashcards on the last theme when nothing is due', () => {
    const first = mountCard().find('a')
    expect(first.text()).toContain(translate('fr', 'home.reviewCards'))
    expect(first.attributes('href')).toBe('/jeux/cartes')
  })

  it('offers the daily review with the number of due words', async () => {
    makeDue(12)
    const first = mountCard().find('a')
    expect(first.text()).toContain(translate('fr', 'home.reviewDue', { n: 12 }))
    expect(first.text()).toContain('Réviser 12 mots')
    expect(first.attributes('href')).toBe('/jeux/cartes?revision=jour')
  })

  it.each([
    // French sets "!" and "?" apart with a narrow no-break space.
    [5, 59, 'Salut, l\'oiseau de nuit\u202f! On s\'y met\u202f?'],
    [6, 0, 'Bonjour\u202f! On s\'y met\u202f?'],
    [18, 0, 'Bonsoir\u202f! On s\'y met\u202f?'],
  ])('greets by the local hour at %i:%i', (hour, minute, heading) => {
    vi.useFakeTimers({ toFake: ['Date'] })
    vi.setSystemTime(new Date(2026, 11, 15, hour, minute))
    expect(mountCard().find('h1').text()).toBe(heading)
  })

  it('puts the exclamation mark right after the greeting outside French', () => {
    useSettings().native = 'de'
    vi.useFakeTimers({ toFake: ['Date'] })
    vi.setSystemTime(new Date(2026, 11, 15, 19, 0))
    expect(mountCard().find('h1').text()).toBe('Guten Abend! Bereit für eine Runde?')
  })
})
