// The language modules of the bank, in load order.

import type { LanguageContent } from './types'

export const LANGUAGE_CONTENTS: readonly LanguageContent[] = []
