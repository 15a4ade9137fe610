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
}
