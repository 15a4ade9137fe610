// Steps of a learner at the keyboard: moving the focus with Tab and Shift+Tab only, hearing
// what the system voice is asked to say, a page of the desktop window's size.

/** Whether the element matching `selector` has the focus. */
export async function hasFocus(page, selector) {
  return page.evaluate((selector) => document.activeElement?.matches(selector) ?? false, selector)
}

/**
 * Presses Tab (or Shift+Tab when the element comes before the focus in the page) until the
 * element matching `selector` has the focus; fails after `limit` presses.
 */
export async function tabTo(page, selector, limit = 80) {
  const backwards = await page.evaluate((selector) => {
    const wanted = document.querySelector(selector)
    const active = document.activeElement
    if (!wanted || !active || active === document.body) return false
    return (wanted.compareDocumentPosition(active) & Node.DOCUMENT_POSITION_FOLLOWING) !== 0
  }, selector)
  for (let i = 0; i < limit; i++) {
    if (await hasFocus(page, selector)) return
    await page.keyboard.press(backwards ? 'Shift+Tab' : 'Tab')
  }
  throw new Error(`check failed: ${selector} is not reachable with ${backwards ? 'Shift+Tab' : 'Tab'}`)
}

/** Records what the system voice is asked to say in `window.__spoken`, instead of playing it. */
export async function recordSpeech(page) {
  await page.addInitScript(() => {
    window.__spoken = []
    if (!window.speechSynthesis) return
    window.speechSynthesis.speak = (utterance) => {
      window.__spoken.push({ text: utterance.text, lang: utterance.lang })
      setTimeout(() => utterance.dispatchEvent(new Event('end')), 10)
    }
  })
}

/** A page of the size of the desktop window, its script errors gathered, screenshots named. */
export async function gamePage(browser, shots, prefix) {
  const errors = []
  const page = await browser.newPage({ viewport: { width: 1280, height: 820 } })
  page.on('pageerror', (error) => errors.push(error.message))
  const shot = async (name) => {
    if (shots) await page.screenshot({ path: `${shots}/${prefix}-${name}.png` })
  }
  return { page, errors, shot }
}
