// Spanish (Spain). Register: "tú".

import type { InterfaceKey } from './fr'

const es: Record<InterfaceKey, string> = {
  'lang.fr': 'Francés',
  'lang.en': 'Inglés',
  'lang.it': 'Italiano',
  'lang.es': 'Español',
  'lang.de': 'Alemán',
  'lang.ru': 'Ruso',
  'lang.nl': 'Neerlandés',

  'langMid.fr': 'francés',
  'langMid.en': 'inglés',
  'langMid.it': 'italiano',
  'langMid.es': 'español',
  'langMid.de': 'alemán',
  'langMid.ru': 'ruso',
  'langMid.nl': 'neerlandés',

  'common.back': 'Volver',
  'common.backHome': 'Volver al inicio',
  'common.next': 'Siguiente',
  'common.replay': 'Jugar otra vez',
  'common.home': 'Inicio',
  'common.listen': 'Escuchar',
  'common.listenSlow': 'Escuchar despacio',
  'common.check': 'Comprobar',
  'common.cancel': 'Cancelar',
  'common.confirm': 'Confirmar',
  'common.delete': 'Eliminar',
  'common.perfect': '¡Perfecto!',
  'common.almost': '¡Casi!',
  'common.wrong': 'No del todo…',
  'common.accents': 'Correcto — ¡cuidado con los acentos!',
  'common.words': '{n} {n|palabra|palabras}',
  'common.sentences': '{n} {n|frase|frases}',
  'common.days': '{n} {n|día|días}',
  'common.unknown': 'Desconocido',
  'common.by': 'por el equipo de Talvino',
}

export default es
