// The gloss table: each French gloss (a noun or a sentence shown under a prompt) with its six
// translations, so that the learner reads it in the interface language.

import type { TableRow } from './types'

export const GLOSS_ROWS: readonly TableRow[] = []
