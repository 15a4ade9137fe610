// The language modules of the bank, in load order.

import { DE } from './lang/de'
import { EN } from './lang/en'
import { ES } from './lang/es'
import { FR } from './lang/fr'
import { IT } from './lang/it'
import { NL } from './lang/nl'
import { RU } from './lang/ru'
import type { LanguageContent } from './types'

export const LANGUAGE_CONTENTS: readonly LanguageContent[] = [FR, EN, IT, ES, DE, RU, NL]
