// The splash stays until the device identity is known and a minimum time has passed, so the
// mascot is seen rather than flashed, and usage reports never start without an identity.

export const SPLASH_MINIMUM_MS = 1700

/** Resolves once `ready` has settled and `minimumMs` have passed since the call, whichever is later.
 * A failing `ready` still ends the wait: the splash must never hold the interface. */
export function splashWait(ready: Promise<unknown>, minimumMs: number = SPLASH_MINIMUM_MS): { done: Promise<void>; cancel(): void } {
  let timer: ReturnType<typeof setTimeout> | undefined
  const minimum = new Promise<void>((resolve) => {
    timer = setTimeout(resolve, minimumMs)
  })
  const done = Promise.all([ready.catch(() => undefined), minimum]).then(() => undefined)
  return { done, cancel: () => clearTimeout(timer) }
}

/** Resolves once the browser has painted the current DOM: the second animation frame after the
 * call has begun, so the first one has reached the screen. */
export function afterFirstPaint(): Promise<void> {
  if (typeof requestAnimationFrame !== 'function') return Promise.resolve()
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve())))
}
