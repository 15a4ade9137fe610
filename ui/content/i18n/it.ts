// Italian names and descriptions of the content themes; the same keys as the French file.

import type { ContentKey } from './fr'

const it: Record<ContentKey, string> = {}

export default it
