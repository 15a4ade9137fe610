// The language modules of the bank, in load order.

import { FR } from './lang/fr'
import type { LanguageContent } from './types'

export const LANGUAGE_CONTENTS: readonly LanguageContent[] = [FR]
