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
}

export default en
