import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { splashWait, SPLASH_MINIMUM_MS } from './splash'

beforeEach(() => vi.useFakeTimers())
afterEach(() => vi.useRealTimers())

function deferred() {
  let resolve!: () => void
  let reject!: (error: unknown) => void
  const promise = new Promise<void>((res, rej) => {
    resolve = res
    reject = rej
  })
  return { promise, resolve, reject }
}

function watch(done: Promise<void>) {
  const state = { finished: false }
  void done.then(() => (state.finished = true))
  return state
}

describe('splash wait', () => {
  it('lasts at least 1700 ms when the identity is ready at once', async () => {
    expect(SPLASH_MINIMUM_MS).toBe(1700)
    const state = watch(splashWait(Promise.resolve()).done)
    await vi.advanceTimersByTimeAsync(1699)
    expect(state.finished).toBe(false)
    await vi.advanceTimersByTimeAsync(1)
    expect(state.finished).toBe(true)
  })

  it('waits for an identity that takes longer than the minimum', async () => {
    const identity = deferred()
    const state = watch(splashWait(identity.promise).done)
    await vi.advanceTimersByTimeAsync(2500)
    expect(state.finished).toBe(false)
    identity.resolve()
    await vi.advanceTimersByTimeAsync(0)
    expect(state.finished).toBe(true)
  })

  it('never holds the interface when the identity load fails', async () => {
    const identity = deferred()
    const state = watch(splashWait(identity.promise).done)
    identity.reject(new Error('boom'))
    await vi.advanceTimersByTimeAsync(1700)
    expect(state.finished).toBe(true)
  })

  it('leaves no timer behind once cancelled', () => {
    const wait = splashWait(Promise.resolve())
    wait.cancel()
    expect(vi.getTimerCount()).toBe(0)
  })
})
