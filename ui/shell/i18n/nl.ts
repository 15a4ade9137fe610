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
  'picker.choose': 'Kies een thema',
  // --- end picker ---

  // --- cat ---
  'cat.Les essentiels': 'De basis',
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
}

export default nl
