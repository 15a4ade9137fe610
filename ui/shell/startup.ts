// The start-up sequence around the splash. Later parts hook in here without the shell importing
// them: the account initialisation before the first screen, and the work that follows the splash
// (erasing usage data still pending, the presence connection).

import { accountHooks } from './accountHooks'

type Step = () => void | Promise<void>

const afterSplashSteps: Step[] = []

/** Runs the account initialisation; a failure never stops the interface from starting. */
export async function initialiseAccount(): Promise<void> {
  try {
    await accountHooks.init()
  } catch (error) {
    console.warn('[talvino] account initialisation failed', error)
  }
}

/** Registers work to run once the splash has gone. */
export function afterSplash(step: Step): void {
  afterSplashSteps.push(step)
}

/** Runs every registered step; one failing step does not keep the others from running. */
export async function runAfterSplash(): Promise<void> {
  for (const step of afterSplashSteps) {
    try {
      await step()
    } catch (error) {
      console.warn('[talvino] start-up step failed', error)
    }
  }
}
