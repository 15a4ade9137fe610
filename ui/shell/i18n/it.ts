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
}

export default it
