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
}

export default it
