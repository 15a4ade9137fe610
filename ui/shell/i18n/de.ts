// German. Register: "du".

import type { InterfaceKey } from './fr'

const de: Record<InterfaceKey, string> = {
  'lang.fr': 'Französisch',
  'lang.en': 'Englisch',
  'lang.it': 'Italienisch',
  'lang.es': 'Spanisch',
  'lang.de': 'Deutsch',
  'lang.ru': 'Russisch',
  'lang.nl': 'Niederländisch',

  'langMid.fr': 'Französisch',
  'langMid.en': 'Englisch',
  'langMid.it': 'Italienisch',
  'langMid.es': 'Spanisch',
  'langMid.de': 'Deutsch',
  'langMid.ru': 'Russisch',
  'langMid.nl': 'Niederländisch',

  'common.back': 'Zurück',
  'common.backHome': 'Zurück zur Startseite',
  'common.next': 'Weiter',
  'common.replay': 'Noch einmal spielen',
  'common.home': 'Startseite',
  'common.listen': 'Anhören',
  'common.listenSlow': 'Langsam anhören',
  'common.check': 'Prüfen',
  'common.cancel': 'Abbrechen',
  'common.confirm': 'Bestätigen',
  'common.delete': 'Löschen',
  'common.perfect': 'Perfekt!',
  'common.almost': 'Fast!',
  'common.wrong': 'Nicht ganz …',
  'common.accents': 'Richtig – achte auf die Akzente!',
  'common.words': '{n} {n|Wort|Wörter}',
  'common.sentences': '{n} {n|Satz|Sätze}',
  'common.days': '{n} {n|Tag|Tage}',
  'common.unknown': 'Unbekannt',
  'common.by': 'vom Talvino-Team',
}

export default de
