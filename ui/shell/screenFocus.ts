// After a navigation the focus goes to the new screen's heading, so that a keyboard or screen
// reader user lands on the screen they chose instead of staying on a sidebar link (or on nothing,
// when the link they followed has gone with the old screen).


/**
 * Moves the focus to the screen's heading (made focusable from script only, tabindex -1), or to
 * the screen's container when it has no heading. A screen that put the focus somewhere itself
 * while it opened (a text field to type in) keeps it.
 */
export function focusScreenHeading(screen: HTMLElement): void {
  const active = document.activeElement
  if (active && active !== document.body && active !== screen && screen.contains(active)) return
  // One marked for it, else the first level-one heading.
  const target = screen.querySelector<HTMLElement>('[data-screen-heading]') ?? screen.querySelector<HTMLElement>('h1') ?? screen
  if (!target.hasAttribute('tabindex')) target.setAttribute('tabindex', '-1')
  target.focus({ preventScroll: true })
}
