// Steps the browser scenarios share.

export function check(condition, message) {
  if (!condition) throw new Error(`check failed: ${message}`)
  console.log(`ok - ${message}`)
}

/** Starts from an empty store as a learner of `target` who speaks `native`, on the given screen.
 * The learner has already answered the usage question, so its dialog does not cover the screen. */
export async function openAsLearner(page, base, { native, target }, route) {
  await page.goto(base)
  await page.evaluate(
    ([native, target]) => {
      localStorage.clear()
      localStorage.setItem('talvino.native', native)
      localStorage.setItem('talvino.target', target)
      localStorage.setItem('talvino.usage', 'no')
    },
    [native, target],
  )
  await page.goto(`${base}#${route}`)
  await page.reload()
  // The screen's heading shows once the splash has gone and the screen's code has loaded; on a
  // busy machine that can take a while, and the scenario's own waits then time only the screen.
  await page.locator('h1').first().waitFor({ timeout: 120_000 })
  await page.locator('[data-test="splash"]').waitFor({ state: 'detached', timeout: 120_000 })
}
