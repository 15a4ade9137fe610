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
}

export default en
