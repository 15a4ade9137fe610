// Every key the interface keeps in its key-value store. Stores and screens import these names so
// that a key is spelt in exactly one place; the comment after each says what its text holds.

export const KEYS = {
  // Settings (shell/settings.ts)
  native: 'talvino.native', // language code
  uiLang: 'talvino.uilang', // "auto" or a language code
  target: 'talvino.target', // language code
  sound: 'talvino.sound', // "true" / "false"
  speechRate: 'talvino.rate', // decimal number
  dailyGoal: 'talvino.goal', // decimal number
  autoSpeak: 'talvino.autospeak', // "true" / "false"
  voiceGender: 'talvino.voice', // "f" or "m"

  // Progress and custom lists
  progress: 'talvino.progress', // JSON progress record
  lists: 'talvino.lists', // JSON array of custom lists

  // Account and synchronisation
  accountToken: 'talvino.account.token', // bearer token text
  accountUser: 'talvino.account.user', // JSON user record
  syncBase: 'talvino.sync.base', // JSON snapshot of the synchronised keys
  syncVersion: 'talvino.sync.version', // decimal number
  syncAt: 'talvino.sync.at', // milliseconds since the epoch

  // Reviews and usage reporting
  review: 'talvino.review', // JSON record with state and at
  reviewDevice: 'talvino.review.device', // random identifier
  usage: 'talvino.usage', // "yes" or "no"
  usageVersion: 'talvino.usage.v', // decimal number: consent version
  usageErase: 'talvino.usage.erase', // "true" / "false": erase pending

  // Settings screen
  reminder: 'talvino.reminder', // JSON record: enabled, hour, minute, lastNotifiedDay

  // Games
  grammarTopic: 'talvino.theme.grammaire', // grammar topic id
  cardsReverse: 'talvino.cards.reverse', // "true" / "false"
  translateMode: 'talvino.translate.mode', // "assemble" or "type"
  productionMode: 'talvino.production.mode', // "mots" or "phrases"
  verbs: 'talvino.verbs', // JSON map of verb statistics
  verbsMode: 'talvino.verbs.mode', // "train" or "table"
  verbsGroup: 'talvino.verbs.group', // "all", "review" or a verb family
  placement: 'talvino.placement', // JSON placement result

  // Speech and device
  mic: 'talvino.mic', // chosen microphone identifier
  device: 'talvino.device', // random device identifier when the host cannot report one

  // Web build only
  webResources: 'talvino.web.resources.v2', // JSON record of cached resources
  webResourcesLegacy: 'talvino.web.resources', // older record, removed at start
  webVersion: 'talvino.web.version', // last interface release seen
} as const

export type StoreKey = (typeof KEYS)[keyof typeof KEYS] | ThemeKey

/** The games that remember the content theme last chosen in them. */
export const THEME_KEY_GAMES = [
  'cartes',
  'liens',
  'traduction',
  'ecoute',
  'dictee',
  'orthographe',
  'memoire',
  'production',
  'production-phrases',
] as const

export type ThemeKeyGame = (typeof THEME_KEY_GAMES)[number]
export type ThemeKey = `talvino.theme.${ThemeKeyGame}`

/** Key of the content theme last chosen in a game (the grammar game has its own key above). */
export function themeKey(game: ThemeKeyGame): ThemeKey {
  return `talvino.theme.${game}`
}

/** Every key of the store that belongs to the interface begins with this. */
export const KEY_PREFIX = 'talvino.'
