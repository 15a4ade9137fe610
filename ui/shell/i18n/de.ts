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

  // #region nav
  'nav.home': 'Start',
  'nav.cards': 'Karteikarten',
  'nav.links': 'Zuordnen',
  'nav.sentences': 'Sätze',
  'nav.listen': 'Hören',
  'nav.dictation': 'Diktat',
  'nav.spelling': 'Rechtschreibung',
  'nav.memory': 'Memo-Spiel',
  'nav.grammar': 'Grammatik',
  'nav.speaking': 'Aussprache',
  'nav.lists': 'Meine Listen',
  'nav.progress': 'Fortschritt',
  'nav.settings': 'Einstellungen',
  'nav.verbs': 'Unregelmäßige Verben',
  'nav.account': 'Mein Konto',
  'nav.menu': 'Menü',
  // #endregion nav

  // #region header
  'header.speak': 'Ich spreche',
  'header.learn': 'Ich lerne',
  'header.myLang': 'Meine Sprache',
  'header.targetLang': 'Meine Lernsprache',
  'header.swap': 'Sprachen tauschen',
  'header.streak': 'Tage in Folge',
  'header.xp': 'Erfahrungspunkte',
  'header.level': 'Level {n}',
  // #endregion header

  // #region home
  'home.night': 'Hallo, Nachteule',
  'home.morning': 'Guten Tag',
  'home.evening': 'Guten Abend',
  'home.ready': 'Bereit für eine Runde?',
  'home.subtitle': 'Ein paar Minuten am Tag reichen, um voranzukommen.',
  'home.reviewDue': '{n} {n|Wort|Wörter} wiederholen',
  'home.reviewCards': 'Mit Karteikarten üben',
  'home.listen': 'Hörverstehen üben',
  'home.path.title': 'Dein Lernpfad · {done} / {total} Themen',
  'home.path.next': 'Nächster Schritt',
  'home.path.finished': 'Glückwunsch, du hast den ganzen Lernpfad geschafft!',
  'home.path.levelTest': 'Schon Vorkenntnisse? Mach den Einstufungstest',
  'home.path.continue': 'Weiter',
  'home.goal.title': 'Tagesziel',
  'home.goal.progress': '{xp} / {goal} XP',
  'home.goal.reached': 'Ziel erreicht!',
  'home.streak.title': 'Serie',
  'home.streak.unit': '{n|Tag|Tage}',
  'home.streak.hint': 'Spiel jeden Tag, damit deine Serie nicht abreißt.',
  'home.level.title': 'Level {n}',
  'home.level.toNext': '{xp} / 100 XP bis zum nächsten Level',
  'home.games': 'Alle Spiele',
  // #endregion home

  // #region splash
  'splash.tagline': 'Sprachen spielend lernen',
  // #endregion splash

  // #region legal
  'legal.title': 'Rechtliche Hinweise',
  'legal.back': 'Zurück',
  'legal.close': 'Schließen',
  // #endregion legal
}

export default de
