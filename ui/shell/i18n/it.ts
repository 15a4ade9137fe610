// Italian. Register: "tu"; buttons in the imperative.

import type { InterfaceKey } from './fr'

const it: Record<InterfaceKey, string> = {
  'lang.fr': 'Francese',
  'lang.en': 'Inglese',
  'lang.it': 'Italiano',
  'lang.es': 'Spagnolo',
  'lang.de': 'Tedesco',
  'lang.ru': 'Russo',
  'lang.nl': 'Olandese',

  'langMid.fr': 'francese',
  'langMid.en': 'inglese',
  'langMid.it': 'italiano',
  'langMid.es': 'spagnolo',
  'langMid.de': 'tedesco',
  'langMid.ru': 'russo',
  'langMid.nl': 'olandese',

  'common.back': 'Indietro',
  'common.backHome': 'Torna alla home',
  'common.next': 'Avanti',
  'common.replay': 'Gioca ancora',
  'common.home': 'Home',
  'common.listen': 'Ascolta',
  'common.listenSlow': 'Ascolta lentamente',
  'common.check': 'Controlla',
  'common.cancel': 'Annulla',
  'common.confirm': 'Conferma',
  'common.delete': 'Elimina',
  'common.perfect': 'Perfetto!',
  'common.almost': 'Quasi!',
  'common.wrong': 'Non proprio…',
  'common.accents': 'Giusto — attenzione agli accenti!',
  'common.words': '{n} {n|parola|parole}',
  'common.sentences': '{n} {n|frase|frasi}',
  'common.days': '{n} {n|giorno|giorni}',
  'common.unknown': 'Sconosciuto',
  'common.by': 'dal team di Talvino',

  // #region nav
  'nav.home': 'Home',
  'nav.cards': 'Flashcard',
  'nav.links': 'Abbinamenti',
  'nav.sentences': 'Frasi',
  'nav.listen': 'Ascolto',
  'nav.dictation': 'Dettato',
  'nav.spelling': 'Ortografia',
  'nav.memory': 'Memoria',
  'nav.grammar': 'Grammatica',
  'nav.speaking': 'Pronuncia',
  'nav.lists': 'Le mie liste',
  'nav.progress': 'Progressi',
  'nav.settings': 'Impostazioni',
  'nav.verbs': 'Verbi irregolari',
  'nav.account': 'Il mio account',
  'nav.menu': 'Menu',
  // #endregion nav

  // #region header
  'header.speak': 'Parlo',
  'header.learn': 'Imparo',
  'header.myLang': 'La mia lingua',
  'header.targetLang': 'Lingua che imparo',
  'header.swap': 'Inverti le lingue',
  'header.streak': 'Giorni di fila',
  'header.xp': 'Punti esperienza',
  'header.level': 'Livello {n}',
  // #endregion header

  // #region home
  'home.night': 'Ciao, anima notturna',
  'home.morning': 'Buongiorno',
  'home.evening': 'Buonasera',
  'home.ready': 'Iniziamo una sessione?',
  'home.subtitle': 'Bastano pochi minuti al giorno per fare progressi.',
  'home.reviewDue': 'Ripassa {n} {n|parola|parole}',
  'home.reviewCards': 'Esercitati con le flashcard',
  'home.listen': "Allenati all'ascolto",
  'home.path.title': 'Il tuo percorso · {done} / {total} temi',
  'home.path.next': 'Prossima tappa',
  'home.path.finished': 'Complimenti, hai completato tutto il percorso!',
  'home.path.levelTest': 'Hai già delle basi? Fai il test di livello',
  'home.path.continue': 'Continua',
  'home.goal.title': 'Obiettivo del giorno',
  'home.goal.progress': '{xp} / {goal} XP',
  'home.goal.reached': 'Obiettivo raggiunto!',
  'home.streak.title': 'Serie',
  'home.streak.unit': '{n|giorno|giorni}',
  'home.streak.hint': 'Gioca ogni giorno per non interrompere la serie.',
  'home.level.title': 'Livello {n}',
  'home.level.toNext': '{xp} / 100 XP al livello successivo',
  'home.games': 'Tutti i giochi',
  // #endregion home

  // #region splash
  'splash.tagline': 'Impara le lingue giocando',
  // #endregion splash

  // #region legal
  'legal.title': 'Note legali',
  'legal.back': 'Indietro',
  'legal.close': 'Chiudi',
  // #endregion legal

  // --- game ---
  'game.cartes.name': 'Flashcard',
  'game.cartes.skill': 'Memorizzare',
  'game.cartes.desc': 'Gira le carte e ripassa con la ripetizione dilazionata.',
  'game.liens.name': 'Abbinamenti',
  'game.liens.skill': 'Abbinare',
  'game.liens.desc': 'Collega ogni parola alla sua traduzione.',
  'game.traduction.name': 'Frasi da tradurre',
  'game.traduction.skill': 'Costruire',
  'game.traduction.desc': 'Componi o scrivi la traduzione di frasi intere.',
  'game.ecoute.name': 'Ascolto',
  'game.ecoute.skill': 'Capire',
  'game.ecoute.desc': 'Ascolta una parola e trova il suo significato.',
  'game.dictee.name': 'Dettato',
  'game.dictee.skill': 'Scrivere',
  'game.dictee.desc': 'Ascolta una frase e scrivila senza errori.',
  'game.orthographe.name': 'Ortografia',
  'game.orthographe.skill': 'Scrivere giusto',
  'game.orthographe.desc': 'Leggi una parola nella tua lingua e scrivila senza errori nella lingua che stai imparando.',
  'game.memoire.name': 'Memoria',
  'game.memoire.skill': 'Ritrovare',
  'game.memoire.desc': 'Ritrova le coppie parola / traduzione con il minor numero di mosse.',
  'game.grammaire.name': 'Grammatica',
  'game.production.name': 'Produzione orale',
  // --- end game ---

  // --- shell ---
  'shell.great': 'Straordinario!',
  'shell.good': 'Molto bene!',
  'shell.start': 'Buon inizio, continua così!',
  'shell.courage': 'Coraggio, ce la farai!',
  'shell.rightAnswers': 'risposte giuste ({pct}%)',
  'shell.progress': 'Avanzamento della partita',
  // --- end shell ---

  // --- picker ---
  'picker.themes': '{n} {n|tema|temi}',
  'picker.default': 'Scegli un tema',
  // --- end picker ---

  // --- cat ---
  'cat.Les essentiels': "L'essenziale",
  'cat.Les personnes': 'Le persone',
  'cat.La vie quotidienne': 'La vita quotidiana',
  'cat.Voyager et sortir': 'Viaggiare e uscire',
  'cat.Niveau C1': 'Livello C1',
  'cat.La nature': 'La natura',
  'cat.Communiquer': 'Comunicare',
  'cat.Niveau B2': 'Livello B2',
  'cat.Mes listes': 'Le mie liste',
  'cat.Règles': 'Regole',
  // --- end cat ---

  // --- cards ---
  'cards.previous': 'Carta precedente',
  'cards.reverse': 'Inverti il senso delle carte',
  'cards.clickFlip': 'Clicca per girare la carta',
  'cards.spaceFlip': 'Premi Spazio per girare la carta',
  'cards.again': 'Da rivedere',
  'cards.knew': 'Lo sapevo',
  'cards.dueBanner': '🔁 Ripasso del giorno: {n} {n|parola da ripassare|parole da ripassare}, da tutti i temi.',
  'cards.backToTheme': 'Torna a un tema',
  'cards.reviewBanner': '🔁 {n} {n|carta da rivedere|carte da rivedere} in questo tema, in ordine casuale.',
  'cards.wholeTheme': 'Tutto il tema',
  'cards.nothingDue': 'Niente da ripassare per ora: sei in pari!',
  // --- end cards ---

  // --- speech: resources and voices ---
  'res.size': '{size} MB',
  'res.error': 'Download non riuscito: controlla la connessione a internet e riprova. Riprenderà da dove si era interrotto.',
  'res.offline': 'Impossibile raggiungere il server di Talvino: controlla la connessione a internet.',
  'res.retry': 'Riprova',
  'set.voiceFallback': 'Voce integrata non trovata: viene usata la voce del sistema ({name})',
  'set.voiceMissing': 'Voce non ancora scaricata',
  // --- end speech ---
}

export default it
