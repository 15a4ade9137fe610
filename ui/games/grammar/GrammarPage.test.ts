import type { VueWrapper } from '@vue/test-utils'
import { createPinia, disposePinia, setActivePinia, type Pinia } from 'pinia'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useProgress } from '../../progress/progress'
import { useSettings } from '../../shell/settings'
import { mountScreen, mouseClick, press } from '../testing/screen'
import { seededRandom } from '../testing/seeded'
import GrammarPage from './GrammarPage.vue'

// A small bank with the shapes that matter: a French topic longer than a round, Spanish articles
// with two choices, an Italian article with a gloss, an explanation no table knows.
vi.mock('../../content/grammar', async () => {
  const { buildGrammarBank } = await import('../../content/grammar/build')
  const { article, exercise, plural } = await import('../../content/grammar/families')
  const { localiseExplanation, localiseGloss } = await import('../../content/grammar/localise')
  const { tableOf } = await import('../../content/grammar/registry')
  const { GRAMMAR_TOPIC_ROWS } = await import('../../content/grammar/topics')
  const nouns = ['chat', 'chien', 'livre', 'vélo', 'stylo', 'train', 'bateau', 'jardin', 'pain', 'lit', 'sac', 'mur']
  const bank = buildGrammarBank(
    [
      {
        lang: 'fr',
        table: [],
        items: (register) => [
          ...nouns.map((noun) => article('fr', noun, 'le', `« ${noun} » : nom masculin, un seul.`)),
          exercise('negation', 'Je parle.', ['Je ne parle pas.', 'Je pas parle.', 'Je parle ne pas.'], register('Ne … pas encadre le verbe.', ['Ne … pas goes around the verb.', 'IT', 'ES', 'DE', 'RU', 'NL'])),
        ],
      },
      {
        lang: 'es',
        table: [['Règle des mots en -a.', 'Nouns in -a.', 'IT', 'ES', 'DE', 'RU', 'NL']],
        items: () => [article('es', 'casa', 'la', 'Règle des mots en -a.', 'maison'), article('es', 'perro', 'el', 'Une règle que rien ne traduit.', 'chien')],
      },
      {
        lang: 'it',
        table: [],
        items: () => [article('it', 'gatto', 'il', '« gatto » : nom masculin.', 'chat'), plural('libro', 'libri', 'Irrégulier : libro → libri.')],
      },
    ],
    { isGrammarReleased: () => true, isReleaseAtLeast: () => true },
  )
  const glosses = tableOf([['chat', 'cat', 'gatto', 'gato', 'Katze', 'кошка', 'kat'], ['maison', 'house', 'casa', 'casa', 'Haus', 'дом', 'huis']])
  const sources = { table: tableOf(bank.tableRows), registry: bank.registry }
  return {
    GRAMMAR_TOPICS: GRAMMAR_TOPIC_ROWS.map(({ id, name, icon, description }) => ({ id, name, icon, description })),
    grammarItemsFor: (topic: string, lang: string) => bank.items.filter((item) => item.topic === topic && item.lang === lang),
    explanationIn: (lang: Parameters<typeof localiseExplanation>[0], text: string) => localiseExplanation(lang, text, sources),
    glossIn: (lang: Parameters<typeof localiseGloss>[0], text: string) => localiseGloss(lang, text, glosses),
  }
})
vi.mock('../../speech/voicePlayer', () => ({ useVoicePlayer: () => ({ stop: vi.fn() }) }))
vi.mock('../../shell/sounds', () => ({ play: vi.fn() }))

let pinia: Pinia
let wrapper: VueWrapper | undefined

beforeEach(() => {
  localStorage.clear()
  vi.spyOn(Math, 'random').mockImplementation(seededRandom(11))
  pinia = createPinia()
  setActivePinia(pinia)
  useSettings().native = 'en'
  useSettings().target = 'fr'
})

afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  disposePinia(pinia)
  vi.restoreAllMocks()
})

async function openGrammar(): Promise<VueWrapper> {
  wrapper = (await mountScreen(GrammarPage, '/jeux/grammaire', pinia)).wrapper
  return wrapper
}

const choiceTexts = (w: VueWrapper) => w.findAll('[data-choice]').map((choice) => choice.attributes('data-choice')!)
/** The digit of the right choice ("le" in every French item), or of a wrong one. */
function digitFor(w: VueWrapper, answer: string, right: boolean): string {
  const texts = choiceTexts(w)
  const position = texts.indexOf(answer)
  return String((right ? position : (position + 1) % texts.length) + 1)
}

describe('a round played with the keyboard', () => {
  it('plays 10 of the 12 items of the stored default topic, explains each answer, and ends on the result card', async () => {
    useSettings().uiLang = 'fr'
    const w = await openGrammar()
    expect(w.get('[data-test="question"]').text()).toBe('Français · Quel article\u202f?')
    expect(w.get('[data-test="picker-toggle"]').text()).toContain('Articles')
    const prompts: string[] = []
    for (let round = 0; round < 10; round++) {
      prompts.push(w.get('[data-test="prompt"]').text())
      expect(choiceTexts(w).sort()).toEqual(['la', 'le', 'les'])
      expect(w.find('[data-test="explanation"]').exists()).toBe(false)
      // Enter does nothing before a choice.
      await press('Enter')
      expect(w.get('[data-test="prompt"]').text()).toBe(prompts[round])
      await press(digitFor(w, 'le', round !== 4))
      const noun = prompts[round]!.replace('___ ', '')
      expect(w.get('[data-test="explanation"]').text()).toBe(`« ${noun} » : nom masculin, un seul.`)
      expect(w.get('[data-choice="le"]').attributes('data-state')).toBe('right')
      expect(w.findAll('[data-choice]').every((choice) => choice.attributes('disabled') !== undefined)).toBe(true)
      await press('Enter')
    }
    expect(new Set(prompts).size).toBe(10)
    expect(w.get('[data-test="result"]').text()).toContain('9 / 10')
    expect(useProgress().state.sessions[0]).toMatchObject({ game: 'grammaire', lang: 'fr', score: 9, total: 10, xp: 100 })
    expect(useProgress().state.words).toEqual({})
  })

  it('marks a wrong choice wrong, the answer right, the rest faded, and takes one answer only', async () => {
    const w = await openGrammar()
    await press(digitFor(w, 'le', false))
    await press(digitFor(w, 'le', true))
    const states = w.findAll('[data-choice]').map((choice) => choice.attributes('data-state')).sort()
    expect(states).toEqual(['faded', 'right', 'wrong'])
    expect(useProgress().state.xp).toBe(0)
  })

  it('takes a mouse click, then gives the keys back to the game', async () => {
    const w = await openGrammar()
    const first = w.get('[data-test="prompt"]').text()
    await mouseClick(w.get('[data-choice="le"]').element)
    expect(useProgress().state.xp).toBe(10)
    await press('Enter')
    expect(w.get('[data-test="prompt"]').text()).not.toBe(first)
  })

  it('shows the rule in English when the interface is in English, and follows a change at once', async () => {
    useSettings().target = 'fr'
    localStorage.setItem('talvino.theme.grammaire', 'negation')
    const w = await openGrammar()
    await press(digitFor(w, 'Je ne parle pas.', true))
    expect(w.get('[data-test="explanation"]').text()).toBe('Ne … pas goes around the verb.')
    expect(w.get('[data-test="explanation"]').attributes('lang')).toBe('en')
    useSettings().uiLang = 'fr'
    await w.vm.$nextTick()
    expect(w.get('[data-test="explanation"]').text()).toBe('Ne … pas encadre le verbe.')
    // The round ends after its only item.
    await press('Enter')
    expect(w.get('[data-test="result"]').text()).toContain('1 / 1')
  })
})

describe('languages and topics', () => {
  it('gives a Spanish article two choices: 3 and 4 do nothing; an untranslated rule shows in French', async () => {
    useSettings().native = 'de'
    useSettings().target = 'es'
    const w = await openGrammar()
    expect(choiceTexts(w).sort()).toEqual(['el', 'la'])
    for (const key of ['3', '4']) {
      const event = await press(key)
      expect(event.defaultPrevented).toBe(false)
    }
    expect(w.find('[data-test="explanation"]').exists()).toBe(false)
    const prompt = w.get('[data-test="prompt"]').text()
    await press(digitFor(w, prompt === '___ casa' ? 'la' : 'el', true))
    const explanation = w.get('[data-test="explanation"]')
    if (prompt === '___ casa') {
      expect(explanation.text()).toBe('DE')
      expect(w.get('[data-test="gloss"]').text()).toBe('(Haus)')
    } else {
      expect(explanation.text()).toBe('Une règle que rien ne traduit.')
      expect(explanation.attributes('lang')).toBe('fr')
      expect(w.get('[data-test="gloss"]').text()).toBe('(chien)')
    }
  })

  it('shows the Italian gloss "(cat)" from the start and the English rule after the answer', async () => {
    useSettings().target = 'it'
    const w = await openGrammar()
    expect(w.get('[data-test="prompt"]').text()).toBe('___ gatto')
    expect(w.get('[data-test="gloss"]').text()).toBe('(cat)')
    await press(digitFor(w, 'il', true))
    expect(w.get('[data-test="explanation"]').text()).toBe('"gatto": masculine noun.')
  })

  it('reads a topic missing for the new language as its first topic, leaving the stored choice alone', async () => {
    localStorage.setItem('talvino.theme.grammaire', 'negation')
    const w = await openGrammar()
    expect(w.get('[data-test="prompt"]').text()).toBe('Je parle.')
    useSettings().target = 'it'
    await w.vm.$nextTick()
    expect(w.get('[data-test="prompt"]').text()).toBe('___ gatto')
    expect(localStorage.getItem('talvino.theme.grammaire')).toBe('negation')
    await w.get('[data-test="picker-toggle"]').trigger('click')
    expect(w.findAll('[data-theme]').map((option) => option.attributes('data-theme'))).toEqual(['articles', 'pluriel'])
    expect(w.get('[data-theme="pluriel"]').text()).toContain('1 word')
    useSettings().target = 'fr'
    await w.vm.$nextTick()
    expect(w.get('[data-test="prompt"]').text()).toBe('Je parle.')
  })

  it('keeps the round when the learner changes their own language', async () => {
    const w = await openGrammar()
    await press(digitFor(w, 'le', true))
    await press('Enter')
    const prompt = w.get('[data-test="prompt"]').text()
    useSettings().native = 'it'
    await w.vm.$nextTick()
    expect(w.get('[data-test="prompt"]').text()).toBe(prompt)
    expect(w.get('[role="progressbar"]').attributes('aria-valuenow')).toBe('10')
  })

  it('starts a new round when a topic is chosen in the picker', async () => {
    const w = await openGrammar()
    await press(digitFor(w, 'le', true))
    await w.get('[data-test="picker-toggle"]').trigger('click')
    await w.get('[data-theme="negation"]').trigger('click')
    expect(localStorage.getItem('talvino.theme.grammaire')).toBe('negation')
    expect(w.get('[data-test="prompt"]').text()).toBe('Je parle.')
    expect(w.find('[data-test="explanation"]').exists()).toBe(false)
  })
})
