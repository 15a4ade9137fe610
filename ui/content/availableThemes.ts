// The themes this release offers, in catalogue order: the catalogue alone, without the texts.

import { isThemeReleased } from '../shell/release'
import { CATALOG } from './catalog'

/** The themes this release offers, in catalogue order; the only themes the rest of the system sees. */
export const AVAILABLE_THEMES = Object.freeze(CATALOG.filter((theme) => isThemeReleased(theme.id, theme.level)))
