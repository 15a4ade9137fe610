import { describe, expect, it } from 'vitest'
import { frenchSpacingFaults, hasTerminalPunctuation, spanishMarkFaults } from './conventions'

describe('hasTerminalPunctuation', () => {
  it.each([
    ['Il pleut.', true],
    ['Vraiment ?', true],
    ['Attendez…', true],
    ['Il a dit « oui ».', true],
    ['He said "yes."', true],
    ['Er sagte „ja“', false],
    ['Il pleut', false],
    ['Voici la liste :', false],
  ])('%s → %s', (sentence, expected) => {
    expect(hasTerminalPunctuation(sentence)).toBe(expected)
  })
})

describe('frenchSpacingFaults', () => {
  it.each([
    ['Comment ça va ?', 0],
    ['Quoi ?!', 0],
    ['Attention\u00a0: il pleut\u202f!', 0],
    ['Comment ça va?', 1],
    ['Écoute: je viens; tu restes!', 3],
  ])('%s has %i faults', (sentence, faults) => {
    expect(frenchSpacingFaults(sentence)).toHaveLength(faults)
  })
})

describe('spanishMarkFaults', () => {
  it.each([
    ['¿Cómo estás?', []],
    ['Hola, ¿qué tal?', []],
    ['¡Qué bien! ¿Vienes?', []],
    ['Cómo estás?', ['« ? » sans « ¿ »']],
    ['¿Vienes mañana.', ['« ¿ » sans « ? »']],
    ['¡Hola! Qué tal?', ['« ? » sans « ¿ »']],
    ['Hola!', ['« ! » sans « ¡ »']],
  ])('%s', (sentence, faults) => {
    expect(spanishMarkFaults(sentence)).toEqual(faults)
  })
})
