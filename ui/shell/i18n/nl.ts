// Dutch (Belgium). Register: "je".

import type { InterfaceKey } from './fr'

const nl: Record<InterfaceKey, string> = {
  'lang.fr': 'Frans',
  'lang.en': 'Engels',
  'lang.it': 'Italiaans',
  'lang.es': 'Spaans',
  'lang.de': 'Duits',
  'lang.ru': 'Russisch',
  'lang.nl': 'Nederlands',

  'langMid.fr': 'Frans',
  'langMid.en': 'Engels',
  'langMid.it': 'Italiaans',
  'langMid.es': 'Spaans',
  'langMid.de': 'Duits',
  'langMid.ru': 'Russisch',
  'langMid.nl': 'Nederlands',

  'common.back': 'Terug',
  'common.backHome': 'Terug naar de startpagina',
  'common.next': 'Volgende',
  'common.replay': 'Opnieuw spelen',
  'common.home': 'Startpagina',
  'common.listen': 'Beluisteren',
  'common.listenSlow': 'Langzaam beluisteren',
  'common.check': 'Controleren',
  'common.cancel': 'Annuleren',
  'common.confirm': 'Bevestigen',
  'common.delete': 'Verwijderen',
  'common.perfect': 'Perfect!',
  'common.almost': 'Bijna!',
  'common.wrong': 'Niet helemaal…',
  'common.accents': 'Juist — let op de accenten!',
  'common.words': '{n} {n|woord|woorden}',
  'common.sentences': '{n} {n|zin|zinnen}',
  'common.days': '{n} {n|dag|dagen}',
  'common.unknown': 'Onbekend',
  'common.by': 'door het Talvino-team',

  // #region nav
  'nav.home': 'Start',
  'nav.cards': 'Woordkaarten',
  'nav.links': 'Koppelen',
  'nav.sentences': 'Zinnen',
  'nav.listen': 'Luisteren',
  'nav.dictation': 'Dictee',
  'nav.spelling': 'Spelling',
  'nav.memory': 'Geheugenspel',
  'nav.grammar': 'Grammatica',
  'nav.speaking': 'Uitspraak',
  'nav.lists': 'Mijn lijsten',
  'nav.progress': 'Voortgang',
  'nav.settings': 'Instellingen',
  'nav.verbs': 'Onregelmatige werkwoorden',
  'nav.account': 'Mijn account',
  'nav.menu': 'Menu',
  // #endregion nav

  // #region header
  'header.speak': 'Ik spreek',
  'header.learn': 'Ik leer',
  'header.myLang': 'Mijn taal',
  'header.targetLang': 'Taal die ik leer',
  'header.swap': 'Talen omwisselen',
  'header.streak': 'Dagen op rij',
  'header.xp': 'Ervaringspunten',
  'header.level': 'Niveau {n}',
  // #endregion header

  // #region home
  'home.night': 'Hallo, nachtuil',
  'home.morning': 'Goeiedag',
  'home.evening': 'Goedenavond',
  'home.ready': 'Zin in een sessie?',
  'home.subtitle': 'Een paar minuten per dag volstaan om vooruit te gaan.',
  'home.reviewDue': '{n} {n|woord|woorden} herhalen',
  'home.reviewCards': 'Oefenen met woordkaarten',
  'home.listen': 'Luisteren oefenen',
  'home.path.title': "Je leertraject · {done} / {total} thema's",
  'home.path.next': 'Volgende stap',
  'home.path.finished': 'Proficiat, je hebt het hele traject afgerond!',
  'home.path.levelTest': 'Al wat basiskennis? Doe de niveautest',
  'home.path.continue': 'Verdergaan',
  'home.goal.title': 'Dagdoel',
  'home.goal.progress': '{xp} / {goal} XP',
  'home.goal.reached': 'Doel bereikt!',
  'home.streak.title': 'Reeks',
  'home.streak.unit': '{n|dag|dagen}',
  'home.streak.hint': 'Speel elke dag om je reeks vol te houden.',
  'home.level.title': 'Niveau {n}',
  'home.level.toNext': '{xp} / 100 XP tot het volgende niveau',
  'home.games': 'Alle spellen',
  // #endregion home

  // #region splash
  'splash.tagline': 'Al spelend talen leren',
  // #endregion splash

  // #region legal
  'legal.title': 'Juridische informatie',
  'legal.back': 'Terug',
  'legal.close': 'Sluiten',
  // #endregion legal

  // --- game ---
  'game.cartes.name': 'Kaarten',
  'game.cartes.skill': 'Onthouden',
  'game.cartes.desc': 'Draai de kaarten om en herhaal met gespreide herhaling.',
  'game.liens.name': 'Koppelspel',
  'game.liens.skill': 'Koppelen',
  'game.liens.desc': 'Verbind elk woord met zijn vertaling.',
  'game.traduction.name': 'Zinnen vertalen',
  'game.traduction.skill': 'Opbouwen',
  'game.traduction.desc': 'Stel de vertaling van volledige zinnen samen of typ ze.',
  'game.ecoute.name': 'Luisteren',
  'game.ecoute.skill': 'Begrijpen',
  'game.ecoute.desc': 'Luister naar een woord en zoek de betekenis ervan.',
  'game.dictee.name': 'Dictee',
  'game.dictee.skill': 'Schrijven',
  'game.dictee.desc': 'Luister naar een zin en schrijf hem foutloos op.',
  'game.orthographe.name': 'Spelling',
  'game.orthographe.skill': 'Spellen',
  'game.orthographe.desc': 'Lees een woord in je eigen taal en schrijf het foutloos in de taal die je leert.',
  'game.memoire.name': 'Geheugenspel',
  'game.memoire.skill': 'Terugvinden',
  'game.memoire.desc': 'Vind de paren woord / vertaling terug in zo weinig mogelijk beurten.',
  'game.grammaire.name': 'Grammatica',
  'game.production.name': 'Spreekvaardigheid',
  // --- end game ---

  // --- shell ---
  'shell.great': 'Geweldig!',
  'shell.good': 'Heel goed gespeeld!',
  'shell.start': 'Goed begin, ga zo door!',
  'shell.courage': 'Hou vol, het komt wel!',
  'shell.rightAnswers': 'juiste antwoorden ({pct}%)',
  'shell.progress': 'Voortgang van het spel',
  // --- end shell ---

  // --- picker ---
  'picker.themes': "{n} {n|thema|thema's}",
  'picker.default': 'Kies een thema',
  // --- end picker ---

  // --- cat ---
  'cat.Les essentiels': 'Het belangrijkste',
  'cat.Les personnes': 'Mensen',
  'cat.La vie quotidienne': 'Het dagelijks leven',
  'cat.Voyager et sortir': 'Reizen en uitgaan',
  'cat.Niveau C1': 'Niveau C1',
  'cat.La nature': 'De natuur',
  'cat.Communiquer': 'Communiceren',
  'cat.Niveau B2': 'Niveau B2',
  'cat.Mes listes': 'Mijn lijsten',
  'cat.Règles': 'Regels',
  // --- end cat ---

  // --- cards ---
  'cards.previous': 'Vorige kaart',
  'cards.reverse': 'Richting van de kaarten omkeren',
  'cards.clickFlip': 'Klik om om te draaien',
  'cards.spaceFlip': 'Spatie om de kaart om te draaien',
  'cards.again': 'Nog eens',
  'cards.knew': 'Ik wist het',
  'cards.dueBanner': "🔁 Herhaling van de dag: {n} {n|woord|woorden} te herhalen, uit alle thema's.",
  'cards.backToTheme': 'Terug naar een thema',
  'cards.reviewBanner': '🔁 {n} {n|kaart|kaarten} te herhalen in dit thema, in willekeurige volgorde.',
  'cards.wholeTheme': 'Het hele thema',
  'cards.nothingDue': 'Niets te herhalen op dit moment: je bent helemaal bij!',
  // --- end cards ---

  // --- speech: resources and voices ---
  'res.size': '{size} MB',
  'res.error': 'Downloaden mislukt: controleer je internetverbinding en probeer het opnieuw. Het gaat verder waar het gestopt is.',
  'res.offline': 'Kan de Talvino-server niet bereiken: controleer je internetverbinding.',
  'res.retry': 'Opnieuw proberen',
  'set.voiceFallback': 'Ingebouwde stem niet gevonden: de systeemstem wordt gebruikt ({name})',
  'set.voiceMissing': 'Stem nog niet gedownload',
  // --- end speech ---
}

export default nl
