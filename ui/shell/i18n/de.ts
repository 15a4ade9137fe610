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
  'picker.choose': 'Thema wählen',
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
}

export default de
