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

  // --- speech: resources and voices ---
  'res.size': '{size} MB',
  'res.error': 'No se ha podido descargar: comprueba tu conexión a internet y vuelve a intentarlo. Se reanudará donde se quedó.',
  'res.offline': 'No se puede conectar con el servidor de Talvino: comprueba tu conexión a internet.',
  'res.retry': 'Reintentar',
  'set.voiceFallback': 'No se encuentra la voz integrada: se usa la voz del sistema ({name})',
  'set.voiceMissing': 'Voz aún no descargada',
  // --- end speech ---
}

export default es
