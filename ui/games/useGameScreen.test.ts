import { describe, expect, it } from 'vitest'
import { isGameKey } from './useGameScreen'

function keyOn(html: string, key: string, init: KeyboardEventInit = {}): KeyboardEvent {
  document.body.innerHTML = html
  const target = document.querySelector('[data-target]') ?? document.body
  const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true, ...init })
  let seen: KeyboardEvent = event
  window.addEventListener('keydown', (e) => (seen = e), { once: true })
  target.dispatchEvent(event)
  return seen
}

describe('which keys reach the game', () => {
  it.each([
    ['Space on the page', '<p data-target>x</p>', ' ', [], true],
    ['Enter in a text field', '<input data-target>', 'Enter', [], false],
    ['Enter in a text field the game asks for', '<input data-target>', 'Enter', ['Enter'], true],
    ['a letter in a text field the game asks Enter of', '<input data-target>', 'a', ['Enter'], false],
    ['Space on a button reached with Tab', '<button data-target>b</button>', ' ', [], false],
    ['Enter on a link', '<a href="#" data-target>l</a>', 'Enter', [], false],
    ['an arrow on a button', '<button data-target>b</button>', 'ArrowRight', [], true],
    ['Space inside a list that handles its keys', '<div data-keeps-keys><span data-target>o</span></div>', ' ', [], false],
  ] as const)('%s: %s', (_name, html, key, fromFields, expected) => {
    expect(isGameKey(keyOn(html, key), fromFields)).toBe(expected)
  })

  it.each([{ ctrlKey: true }, { metaKey: true }, { altKey: true }])('leaves shortcuts alone (%o)', (modifier) => {
    expect(isGameKey(keyOn('<p data-target>x</p>', 'ArrowRight', modifier))).toBe(false)
  })

  it('leaves Enter to a field while a composition is under way', () => {
    expect(isGameKey(keyOn('<input data-target>', 'Enter', { isComposing: true }), ['Enter'])).toBe(false)
  })

  it('leaves a key another control already used', () => {
    const event = new KeyboardEvent('keydown', { key: ' ', cancelable: true })
    event.preventDefault()
    expect(isGameKey(event)).toBe(false)
  })
})
