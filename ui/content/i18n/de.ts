// German names and descriptions of the content themes; the same keys as the French file.

import type { ContentKey } from './fr'

const de: Record<ContentKey, string> = {}

export default de
