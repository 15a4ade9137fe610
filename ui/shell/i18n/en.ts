// English (British spelling). Register: neutral imperative.

import type { InterfaceKey } from './fr'

const en: Record<InterfaceKey, string> = {
  'lang.fr': 'French',
  'lang.en': 'English',
  'lang.it': 'Italian',
  'lang.es': 'Spanish',
  'lang.de': 'German',
  'lang.ru': 'Russian',
  'lang.nl': 'Dutch',

  'langMid.fr': 'French',
  'langMid.en': 'English',
  'langMid.it': 'Italian',
  'langMid.es': 'Spanish',
  'langMid.de': 'German',
  'langMid.ru': 'Russian',
  'langMid.nl': 'Dutch',

  'common.back': 'Back',
  'common.backHome': 'Back to home',
  'common.next': 'Next',
  'common.replay': 'Play again',
  'common.home': 'Home',
  'common.listen': 'Listen',
  'common.listenSlow': 'Listen slowly',
  'common.check': 'Check',
  'common.cancel': 'Cancel',
  'common.confirm': 'Confirm',
  'common.delete': 'Delete',
  'common.perfect': 'Perfect!',
  'common.almost': 'Almost!',
  'common.wrong': 'Not quite…',
  'common.accents': 'Correct — mind the accents!',
  'common.words': '{n} {n|word|words}',
  'common.sentences': '{n} {n|sentence|sentences}',
  'common.days': '{n} {n|day|days}',
  'common.unknown': 'Unknown',
  'common.by': 'by the Talvino team',

  // #region nav
  'nav.home': 'Home',
  'nav.cards': 'Flashcards',
  'nav.links': 'Matching',
  'nav.sentences': 'Sentences',
  'nav.listen': 'Listening',
  'nav.dictation': 'Dictation',
  'nav.spelling': 'Spelling',
  'nav.memory': 'Memory',
  'nav.grammar': 'Grammar',
  'nav.speaking': 'Speaking',
  'nav.lists': 'My lists',
  'nav.progress': 'Progress',
  'nav.settings': 'Settings',
  'nav.verbs': 'Irregular verbs',
  'nav.account': 'My account',
  'nav.menu': 'Menu',
  // #endregion nav

  // #region header
  'header.speak': 'I speak',
  'header.learn': "I'm learning",
  'header.myLang': 'My language',
  'header.targetLang': "Language I'm learning",
  'header.swap': 'Swap languages',
  'header.streak': 'Day streak',
  'header.xp': 'Experience points',
  'header.level': 'Level {n}',
  // #endregion header

  // #region home
  'home.night': 'Hello, night owl',
  'home.morning': 'Hello',
  'home.evening': 'Good evening',
  'home.ready': 'Ready for a session?',
  'home.subtitle': 'A few minutes a day is all it takes to make progress.',
  'home.reviewDue': 'Review {n} {n|word|words}',
  'home.reviewCards': 'Practise with flashcards',
  'home.listen': 'Listening practice',
  'home.path.title': 'Your learning path · {done} / {total} themes',
  'home.path.next': 'Next step',
  'home.path.finished': "Well done, you've completed the whole path!",
  'home.path.levelTest': 'Already know the basics? Take the placement test',
  'home.path.continue': 'Continue',
  'home.goal.title': 'Daily goal',
  'home.goal.progress': '{xp} / {goal} XP',
  'home.goal.reached': 'Goal reached!',
  'home.streak.title': 'Streak',
  'home.streak.unit': '{n|day|days}',
  'home.streak.hint': 'Play every day to keep your streak going.',
  'home.level.title': 'Level {n}',
  'home.level.toNext': '{xp} / 100 XP to the next level',
  'home.games': 'All games',
  // #endregion home

  // #region splash
  'splash.tagline': 'Learn languages by playing',
  // #endregion splash

  // #region legal
  'legal.title': 'Legal information',
  'legal.back': 'Back',
  'legal.close': 'Close',
  // #endregion legal

  // --- game ---
  'game.cartes.name': 'Flashcards',
  'game.cartes.skill': 'Memorise',
  'game.cartes.desc': 'Flip the cards and revise with spaced repetition.',
  'game.liens.name': 'Matching game',
  'game.liens.skill': 'Match',
  'game.liens.desc': 'Link each word to its translation.',
  'game.traduction.name': 'Sentences to translate',
  'game.traduction.skill': 'Build',
  'game.traduction.desc': 'Assemble or type the translation of whole sentences.',
  'game.ecoute.name': 'Listening',
  'game.ecoute.skill': 'Understand',
  'game.ecoute.desc': 'Listen to a word, then find its meaning.',
  'game.dictee.name': 'Dictation',
  'game.dictee.skill': 'Write',
  'game.dictee.desc': 'Listen to a sentence and write it down without a mistake.',
  'game.orthographe.name': 'Spelling',
  'game.orthographe.skill': 'Spell',
  'game.orthographe.desc': 'Read a word in your language and spell it correctly in the language you are learning.',
  'game.memoire.name': 'Memory',
  'game.memoire.skill': 'Recall',
  'game.memoire.desc': 'Find the word / translation pairs in as few moves as possible.',
  'game.grammaire.name': 'Grammar',
  'game.production.name': 'Speaking practice',
  // --- end game ---

  // --- shell ---
  'shell.great': 'Outstanding!',
  'shell.good': 'Very well played!',
  'shell.start': 'Good start, keep going!',
  'shell.courage': 'Keep at it, it will come!',
  'shell.rightAnswers': 'correct answers ({pct}%)',
  'shell.progress': 'Game progress',
  // --- end shell ---

  // --- picker ---
  'picker.themes': '{n} {n|theme|themes}',
  'picker.default': 'Choose a theme',
  // --- end picker ---

  // --- cat ---
  'cat.Les essentiels': 'The essentials',
  'cat.Les personnes': 'People',
  'cat.La vie quotidienne': 'Daily life',
  'cat.Voyager et sortir': 'Travel and going out',
  'cat.Niveau C1': 'Level C1',
  'cat.La nature': 'Nature',
  'cat.Communiquer': 'Communicating',
  'cat.Niveau B2': 'Level B2',
  'cat.Mes listes': 'My lists',
  'cat.Règles': 'Rules',
  // --- end cat ---

  // --- cards ---
  'cards.previous': 'Previous card',
  'cards.reverse': 'Reverse the direction of the cards',
  'cards.clickFlip': 'Click to flip',
  'cards.spaceFlip': 'Press Space to flip the card',
  'cards.again': 'Again',
  'cards.knew': 'I knew it',
  'cards.dueBanner': '🔁 Daily review: {n} {n|word due|words due}, across all themes.',
  'cards.backToTheme': 'Back to a theme',
  'cards.reviewBanner': '🔁 {n} {n|card to review|cards to review} in this theme, in random order.',
  'cards.wholeTheme': 'Whole theme',
  'cards.nothingDue': 'Nothing to review right now: you are all caught up!',
  // --- end cards ---

  // --- speech: resources and voices ---
  'res.size': '{size} MB',
  'res.error': 'Download failed: check your internet connection and try again. It will resume where it left off.',
  'res.offline': 'Cannot reach the Talvino server: check your internet connection.',
  'res.retry': 'Try again',
  'set.voiceFallback': 'Built-in voice not found: using the system voice ({name})',
  'set.voiceMissing': 'Voice not downloaded yet',
  // --- end speech ---
}

export default en
