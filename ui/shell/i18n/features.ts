// Texts that belong to one screen or game live beside it, in a module exporting one dictionary
// per language; this list gathers them into the catalogue. Add a screen's texts here once.

import type { LangCode } from '../languages'
import { ACCOUNT_TEXTS } from '../../account/texts'
import { PUBLISHER_TEXTS } from '../../account/usage/texts'
import { LIST_TEXTS } from '../../account/listTexts'
import { SETTINGS_TEXTS } from '../settings/texts'
import { texts as shellWidgets } from '../components/texts'
import { texts as update } from '../update/texts'
import { texts as grammar } from '../../games/grammar/texts'
import { texts as links } from '../../games/links/texts'
import { texts as listening } from '../../games/listening/texts'
import { texts as memory } from '../../games/memory/texts'
import { texts as production } from '../../games/production/texts'
import { VERB_TEXTS } from '../../games/verbs/texts'
import { WRITTEN_TEXTS } from '../../games/written/texts'
import { PLACEMENT_TEXTS } from '../../games/placement/texts'
import { BADGES } from '../../progress/badges'
import { badgeTexts } from '../../progress/badgeTexts'
import { PROGRESSION_TEXTS } from '../../progress/texts'

export type FeatureTexts = Readonly<Record<LangCode, Readonly<Record<string, string>>>>

export const FEATURE_TEXTS: readonly FeatureTexts[] = [shellWidgets, links, memory, listening, production, VERB_TEXTS, WRITTEN_TEXTS, grammar, PROGRESSION_TEXTS, badgeTexts(BADGES.map((badge) => badge.id)), SETTINGS_TEXTS, ACCOUNT_TEXTS, LIST_TEXTS, PLACEMENT_TEXTS, PUBLISHER_TEXTS, update]
