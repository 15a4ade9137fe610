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

  // #region nav
  'nav.home': 'Inicio',
  'nav.cards': 'Tarjetas',
  'nav.links': 'Emparejar',
  'nav.sentences': 'Frases',
  'nav.listen': 'Escucha',
  'nav.dictation': 'Dictado',
  'nav.spelling': 'Ortografía',
  'nav.memory': 'Memoria',
  'nav.grammar': 'Gramática',
  'nav.speaking': 'Pronunciación',
  'nav.lists': 'Mis listas',
  'nav.progress': 'Progreso',
  'nav.settings': 'Ajustes',
  'nav.verbs': 'Verbos irregulares',
  'nav.account': 'Mi cuenta',
  'nav.menu': 'Menú',
  // #endregion nav

  // #region header
  'header.speak': 'Hablo',
  'header.learn': 'Aprendo',
  'header.myLang': 'Mi idioma',
  'header.targetLang': 'Idioma que aprendo',
  'header.swap': 'Intercambiar idiomas',
  'header.streak': 'Racha de días',
  'header.xp': 'Puntos de experiencia',
  'header.level': 'Nivel {n}',
  // #endregion header

  // #region home
  'home.night': '¡Hola, ave nocturna',
  'home.morning': '¡Hola',
  'home.evening': '¡Buenas noches',
  'home.ready': '¿Empezamos una sesión?',
  'home.subtitle': 'Unos minutos al día bastan para avanzar.',
  'home.reviewDue': 'Repasar {n} {n|palabra|palabras}',
  'home.reviewCards': 'Practicar con tarjetas',
  'home.listen': 'Practicar la comprensión oral',
  'home.path.title': 'Tu itinerario · {done} / {total} temas',
  'home.path.next': 'Siguiente paso',
  'home.path.finished': '¡Enhorabuena, has completado todo el itinerario!',
  'home.path.levelTest': '¿Ya tienes una base? Haz la prueba de nivel',
  'home.path.continue': 'Continuar',
  'home.goal.title': 'Objetivo del día',
  'home.goal.progress': '{xp} / {goal} XP',
  'home.goal.reached': '¡Objetivo cumplido!',
  'home.streak.title': 'Racha',
  'home.streak.unit': '{n|día|días}',
  'home.streak.hint': 'Juega cada día para no perder tu racha.',
  'home.level.title': 'Nivel {n}',
  'home.level.toNext': '{xp} / 100 XP para el siguiente nivel',
  'home.games': 'Todos los juegos',
  // #endregion home

  // #region splash
  'splash.tagline': 'Aprende idiomas jugando',
  // #endregion splash

  // #region legal
  'legal.title': 'Información legal',
  'legal.back': 'Volver',
  'legal.close': 'Cerrar',
  // #endregion legal

  // --- game ---
  'game.cartes.name': 'Tarjetas',
  'game.cartes.skill': 'Memorizar',
  'game.cartes.desc': 'Da la vuelta a las tarjetas y repasa con la repetición espaciada.',
  'game.liens.name': 'Emparejar',
  'game.liens.skill': 'Asociar',
  'game.liens.desc': 'Une cada palabra con su traducción.',
  'game.traduction.name': 'Frases para traducir',
  'game.traduction.skill': 'Construir',
  'game.traduction.desc': 'Monta o escribe la traducción de frases completas.',
  'game.ecoute.name': 'Escucha',
  'game.ecoute.skill': 'Comprender',
  'game.ecoute.desc': 'Escucha una palabra y encuentra su significado.',
  'game.dictee.name': 'Dictado',
  'game.dictee.skill': 'Escribir',
  'game.dictee.desc': 'Escucha una frase y escríbela sin errores.',
  'game.orthographe.name': 'Ortografía',
  'game.orthographe.skill': 'Escribir sin faltas',
  'game.orthographe.desc': 'Lee una palabra en tu idioma y escríbela sin faltas en el idioma que aprendes.',
  'game.memoire.name': 'Memoria',
  'game.memoire.skill': 'Encontrar',
  'game.memoire.desc': 'Encuentra las parejas palabra / traducción en el menor número de jugadas.',
  'game.grammaire.name': 'Gramática',
  'game.production.name': 'Expresión oral',
  // --- end game ---

  // --- shell ---
  'shell.great': '¡Extraordinario!',
  'shell.good': '¡Muy bien jugado!',
  'shell.start': '¡Buen comienzo, sigue así!',
  'shell.courage': '¡Ánimo, ya llegará!',
  'shell.rightAnswers': 'respuestas correctas ({pct} %)',
  'shell.progress': 'Progreso de la partida',
  // --- end shell ---

  // --- picker ---
  'picker.themes': '{n} {n|tema|temas}',
  'picker.default': 'Elige un tema',
  // --- end picker ---

  // --- cat ---
  'cat.Les essentiels': 'Lo esencial',
  'cat.Les personnes': 'Las personas',
  'cat.La vie quotidienne': 'La vida cotidiana',
  'cat.Voyager et sortir': 'Viajar y salir',
  'cat.Niveau C1': 'Nivel C1',
  'cat.La nature': 'La naturaleza',
  'cat.Communiquer': 'Comunicarse',
  'cat.Niveau B2': 'Nivel B2',
  'cat.Mes listes': 'Mis listas',
  'cat.Règles': 'Reglas',
  // --- end cat ---

  // --- cards ---
  'cards.previous': 'Tarjeta anterior',
  'cards.reverse': 'Invertir el sentido de las tarjetas',
  'cards.clickFlip': 'Haz clic para darle la vuelta',
  'cards.spaceFlip': 'Pulsa Espacio para dar la vuelta a la tarjeta',
  'cards.again': 'Por repasar',
  'cards.knew': 'Lo sabía',
  'cards.dueBanner': '🔁 Repaso del día: {n} {n|palabra pendiente|palabras pendientes}, de todos los temas.',
  'cards.backToTheme': 'Volver a un tema',
  'cards.reviewBanner': '🔁 {n} {n|tarjeta por repasar|tarjetas por repasar} en este tema, en orden aleatorio.',
  'cards.wholeTheme': 'Todo el tema',
  'cards.nothingDue': 'Nada que repasar por ahora: ¡lo llevas todo al día!',
  // --- end cards ---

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
