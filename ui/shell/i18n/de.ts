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
  'nav.memory': 'Gedächtnisspiel',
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

  // --- game ---
  'game.cartes.name': 'Karteikarten',
  'game.cartes.skill': 'Einprägen',
  'game.cartes.desc': 'Dreh die Karten um und wiederhole mit verteilter Wiederholung.',
  'game.liens.name': 'Zuordnen',
  'game.liens.skill': 'Verbinden',
  'game.liens.desc': 'Verbinde jedes Wort mit seiner Übersetzung.',
  'game.traduction.name': 'Sätze übersetzen',
  'game.traduction.skill': 'Aufbauen',
  'game.traduction.desc': 'Setze die Übersetzung ganzer Sätze zusammen oder tippe sie ein.',
  'game.ecoute.name': 'Hören',
  'game.ecoute.skill': 'Verstehen',
  'game.ecoute.desc': 'Hör dir ein Wort an und finde seine Bedeutung.',
  'game.dictee.name': 'Diktat',
  'game.dictee.skill': 'Schreiben',
  'game.dictee.desc': 'Hör dir einen Satz an und schreib ihn fehlerfrei auf.',
  'game.orthographe.name': 'Rechtschreibung',
  'game.orthographe.skill': 'Richtig schreiben',
  'game.orthographe.desc': 'Lies ein Wort in deiner Sprache und schreib es fehlerfrei in der Sprache, die du lernst.',
  'game.memoire.name': 'Gedächtnisspiel',
  'game.memoire.skill': 'Wiederfinden',
  'game.memoire.desc': 'Finde die Paare aus Wort und Übersetzung mit möglichst wenigen Zügen.',
  'game.grammaire.name': 'Grammatik',
  'game.production.name': 'Sprechen üben',
  // --- end game ---

  // --- shell ---
  'shell.great': 'Großartig!',
  'shell.good': 'Sehr gut gespielt!',
  'shell.start': 'Guter Anfang, weiter so!',
  'shell.courage': 'Nur Mut, das wird schon!',
  'shell.rightAnswers': 'richtige Antworten ({pct} %)',
  'shell.progress': 'Spielfortschritt',
  // --- end shell ---

  // --- picker ---
  'picker.themes': '{n} {n|Thema|Themen}',
  'picker.default': 'Thema wählen',
  // --- end picker ---

  // --- cat ---
  'cat.Les essentiels': 'Das Wichtigste',
  'cat.Les personnes': 'Menschen',
  'cat.La vie quotidienne': 'Alltag',
  'cat.Voyager et sortir': 'Reisen und Ausgehen',
  'cat.Niveau C1': 'Niveau C1',
  'cat.La nature': 'Natur',
  'cat.Communiquer': 'Kommunizieren',
  'cat.Niveau B2': 'Niveau B2',
  'cat.Mes listes': 'Meine Listen',
  'cat.Règles': 'Regeln',
  // --- end cat ---

  // --- cards ---
  'cards.previous': 'Vorherige Karte',
  'cards.reverse': 'Richtung der Karten umkehren',
  'cards.clickFlip': 'Zum Umdrehen klicken',
  'cards.spaceFlip': 'Leertaste dreht die Karte um',
  'cards.again': 'Nochmal',
  'cards.knew': 'Wusste ich',
  'cards.dueBanner': '🔁 Wiederholung des Tages: {n} {n|fälliges Wort|fällige Wörter} aus allen Themen.',
  'cards.backToTheme': 'Zurück zu einem Thema',
  'cards.reviewBanner': '🔁 {n} {n|Karte|Karten} zum Wiederholen in diesem Thema, in zufälliger Reihenfolge.',
  'cards.wholeTheme': 'Ganzes Thema',
  'cards.nothingDue': 'Gerade gibt es nichts zu wiederholen – du bist auf dem neuesten Stand!',
  // --- end cards ---

  // --- speech: resources and voices ---
  'res.size': '{size} MB',
  'res.error': 'Download fehlgeschlagen: Überprüfe deine Internetverbindung und versuche es erneut. Er wird dort fortgesetzt, wo er unterbrochen wurde.',
  'res.offline': 'Der Talvino-Server ist nicht erreichbar: Überprüfe deine Internetverbindung.',
  'res.retry': 'Erneut versuchen',
  'set.voiceFallback': 'Integrierte Stimme nicht gefunden: Die Systemstimme wird verwendet ({name})',
  'set.voiceMissing': 'Stimme noch nicht heruntergeladen',
  // --- end speech ---
}

export default de
