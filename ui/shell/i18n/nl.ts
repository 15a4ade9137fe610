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
}

export default nl
