import { afterEach, describe, expect, it } from 'vitest'
import { focusScreenHeading } from './screenFocus'

function screenWith(html: string): HTMLElement {
  const screen = document.createElement('main')
  screen.innerHTML = html
  document.body.append(screen)
  return screen
}

afterEach(() => {
  document.body.innerHTML = ''
})

describe('focus after a navigation', () => {
  it.each([
    ['the first level-one heading', '<div><h2>Aside</h2><h1 id="t">Title</h1><h1>Other</h1></div>', 't'],
    ['a heading marked for it before any other', '<h1>Title</h1><h2 id="t" data-screen-heading>Game</h2>', 't'],
    ['the screen itself without a heading', '<p>Nothing to title</p>', null],
  ])('lands on %s, focusable from script only', (_, html, id) => {
    const outside = document.createElement('a')
    outside.href = '/'
    document.body.append(outside)
    outside.focus()
    const screen = screenWith(html)
    focusScreenHeading(screen)
    const expected = id ? document.getElementById(id)! : screen
    expect(document.activeElement).toBe(expected)
    expect(expected.getAttribute('tabindex')).toBe('-1')
  })

  it('leaves the focus where the screen put it while opening', () => {
    const screen = screenWith('<h1>Title</h1><input id="answer">')
    const field = document.getElementById('answer') as HTMLInputElement
    field.focus()
    focusScreenHeading(screen)
    expect(document.activeElement).toBe(field)
  })
})
