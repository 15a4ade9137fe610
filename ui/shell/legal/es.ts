// Spanish translation of the legal documents.

import type { LegalDocSet } from './types'

const es: LegalDocSet = {
  intro:
    'Quién edita Talvino, las normas de uso, qué ocurre con tus datos, dónde interviene la inteligencia artificial y en qué programas se apoya la aplicación: aquí lo tienes todo, en palabras sencillas.',
  prevailNote:
    'Esta es una traducción ofrecida para tu comodidad. En caso de discrepancia, prevalece la versión francesa de estos documentos.',
  updatedLabel: 'Última actualización:',
  docs: {
    mentions: {
      name: 'Aviso legal',
      sections: [
        {
          id: 'editeur',
          title: 'Editor',
          html: `<p>Talvino es una aplicación de <strong>Merandix</strong>, pequeño editor independiente de software educativo.</p>
<p>Contacto: <a href="mailto:contact@talvino.app">contact@talvino.app</a><br>Sitio web: <a href="https://talvino.app">talvino.app</a></p>
<p>Director de la publicación: el representante legal de Merandix.</p>`,
        },
        {
          id: 'hebergement',
          title: 'Alojamiento',
          html: `<p>La aplicación de escritorio funciona en tu ordenador. Los servicios en línea que utiliza (cuenta, sincronización, descarga de las voces y del modelo de reconocimiento de voz, actualizaciones, estadísticas de uso y opiniones) los gestiona Merandix en servidores alquilados a un proveedor de alojamiento profesional, cuyos datos te facilitamos si nos los pides en la dirección anterior.</p>`,
        },
        {
          id: 'propriete',
          title: 'Propiedad intelectual',
          html: `<p>El nombre Talvino, la mascota, el logotipo, los textos de la interfaz y los contenidos didácticos (palabras, frases, temas, ejercicios de gramática) pertenecen a Merandix. Puedes usarlos libremente para aprender, dentro de la aplicación; reproducirlos o difundirlos fuera de ella requiere nuestro consentimiento por escrito.</p>
<p>Los componentes de software y las tipografías de terceros siguen sujetos a sus propias licencias, enumeradas en el documento «Licencias».</p>`,
        },
        {
          id: 'signalement',
          title: 'Avisar de un error o de un contenido',
          html: `<p>¿Una traducción te parece incorrecta, una frase poco natural o un contenido inapropiado? Escríbenos a <a href="mailto:contact@talvino.app">contact@talvino.app</a> indicando el tema y el idioma. Lo corregiremos en la siguiente versión.</p>`,
        },
      ],
    },
    cgu: {
      name: 'Condiciones de uso',
      sections: [
        {
          id: 'objet',
          title: 'Objeto',
          html: `<p>Estas condiciones regulan el uso de la aplicación Talvino, en el ordenador y en la web, y de los servicios en línea que la acompañan. Al usar Talvino, las aceptas. Al crear una cuenta, aceptas expresamente la versión vigente, con fecha de 22 de octubre de 2026.</p>`,
        },
        {
          id: 'service',
          title: 'El servicio',
          html: `<p>Talvino te ayuda a aprender el vocabulario y las frases de siete idiomas con juegos, repasos espaciados y ejercicios de comprensión oral y de pronunciación. Puedes usarlo sin cuenta: tu progreso se queda entonces en tu ordenador. Una cuenta, opcional, te permite recuperar tu progreso, tus ajustes y tus listas en otro dispositivo.</p>
<p>Talvino es una herramienta de práctica. No otorga títulos ni certificados, y el nivel que recomienda la prueba de nivel es orientativo, no una evaluación oficial.</p>`,
        },
        {
          id: 'compte',
          title: 'Tu cuenta',
          html: `<ul><li>La cuenta es personal: una dirección de correo válida que consultes y una contraseña que no compartas.</li>
<li>Eres responsable de lo que se haga con tu cuenta; avísanos si crees que otra persona la ha usado.</li>
<li>Puedes eliminar tu cuenta en cualquier momento desde la pantalla «Mi cuenta»: los datos que contiene en nuestros servidores se borran. El progreso guardado en tu ordenador se queda allí.</li></ul>`,
        },
        {
          id: 'usage',
          title: 'Uso correcto',
          html: `<p>Te comprometes a usar Talvino para aprender, de forma personal y leal: sin accesos automatizados masivos a nuestros servicios, sin intentar burlar su seguridad y sin contenidos ilícitos u ofensivos en tus listas u opiniones. Las opiniones que decidas hacer públicas pueden publicarse con tu nombre de pila; podemos rechazar o retirar una opinión que incumpla estas normas.</p>`,
        },
        {
          id: 'contenus',
          title: 'Contenidos y disponibilidad',
          html: `<p>Cuidamos nuestros contenidos, pero puede quedar algún error de traducción o de acentuación: avísanos y lo corregiremos. Los servicios en línea pueden interrumpirse por mantenimiento o por una avería; la aplicación sigue funcionando entonces en tu ordenador, sin sincronización. Las actualizaciones se verifican con una firma digital antes de instalarse y solo se instalan cuando tú lo pides.</p>`,
        },
        {
          id: 'responsabilite',
          title: 'Responsabilidad',
          html: `<p>Merandix responde de los daños directos causados por culpa suya, dentro de los límites que fija la ley. No podemos garantizar un aprendizaje ni que apruebes un examen. Nada de lo dispuesto en estas condiciones limita los derechos que la ley te reconoce como consumidor.</p>`,
        },
        {
          id: 'modifications',
          title: 'Cambios y legislación aplicable',
          html: `<p>Podemos modificar estas condiciones; cada nueva versión lleva fecha y se anuncia en la aplicación. Estas condiciones se rigen por la legislación francesa. Si surge un conflicto, escríbenos primero: la mayoría de los problemas se resuelven así. También puedes acudir gratuitamente a un mediador de consumo o al tribunal competente.</p>`,
        },
      ],
    },
    privacy: {
      name: 'Política de privacidad',
      sections: [
        {
          id: 'principe',
          title: 'Lo esencial',
          html: `<ul><li>Sin cuenta, tu progreso, tus ajustes y tus listas se quedan en tu ordenador.</li>
<li>El reconocimiento de voz de la aplicación de escritorio funciona por completo en tu ordenador: tu voz nunca se envía.</li>
<li>Las estadísticas de uso solo se recogen si las aceptas, y puedes retirar tu consentimiento en cualquier momento.</li>
<li>Sin publicidad, sin rastreadores publicitarios, sin venta de datos.</li></ul>`,
        },
        {
          id: 'responsable',
          title: 'Responsable del tratamiento',
          html: `<p>Merandix, editor de Talvino. Para cualquier pregunta sobre tus datos: <a href="mailto:contact@talvino.app">contact@talvino.app</a>.</p>`,
        },
        {
          id: 'local',
          title: 'En tu ordenador',
          html: `<p>Talvino guarda en tu ordenador tus ajustes (idiomas, sonidos, velocidad de la voz, objetivo diario, recordatorio), tu progreso (puntos, racha, repasos de cada palabra, partidas jugadas, insignias), tus listas personales y el resultado de la prueba de nivel. Estos datos solo salen de tu ordenador si inicias sesión en una cuenta. Las voces y el modelo de reconocimiento de voz que descargas también se guardan en tu ordenador.</p>`,
        },
        {
          id: 'compte',
          title: 'Cuenta y sincronización',
          html: `<p>Si creas una cuenta, conservamos:</p>
<ul><li>tu dirección de correo, tu contraseña en forma de huella (no podemos leerla), la versión de las condiciones aceptadas, la fecha de creación de la cuenta, el idioma de la interfaz y tu elección de recibir o no nuestros correos de seguimiento;</li>
<li>por cada dispositivo conectado, una sesión: una huella de su token de acceso, la fecha en que se abrió y la de su último uso; una sesión sin usar durante 90 días caduca;</li>
<li>una copia de tus ajustes, tu progreso, tus listas, tu práctica de verbos, el resultado de la prueba de nivel y tu respuesta a la petición de opinión, para sincronizarlos entre tus dispositivos (tu elección sobre las estadísticas de uso no forma parte de ella);</li>
<li>cuando pides una contraseña nueva, una huella del enlace de restablecimiento, válido durante una hora.</li></ul>
<p>Para frenar los intentos de adivinar una contraseña, el servidor cuenta además, durante un periodo corto, los intentos de inicio de sesión, de registro, de restablecimiento de contraseña y de eliminación de cuenta hechos desde cada dirección de red y para cada dirección de correo.</p>
<p>Estos datos solo sirven para que tu cuenta funcione y se conservan mientras la cuenta exista. Cuando eliminas la cuenta desde la pantalla de la cuenta, la cuenta, sus sesiones, sus enlaces de restablecimiento y la copia sincronizada se borran en el acto; lo guardado en tus dispositivos sigue allí. Las estadísticas de uso y las opiniones no forman parte de la cuenta: más abajo se explica cómo hacer que se borren.</p>`,
        },
        {
          id: 'voix',
          title: 'Reconocimiento de voz',
          html: `<p>En la aplicación de escritorio, el sonido del micrófono se guarda en memoria durante una grabación, el modelo Whisper lo transcribe en tu ordenador y después se olvida. No se escribe nada en el disco ni se envía nada.</p>
<p>En la versión web, el navegador no puede hacer este trabajo: la grabación se envía a nuestro servidor, que la transcribe y devuelve el texto. Solo se usa para esa transcripción.</p>`,
        },
        {
          id: 'statistiques',
          title: 'Estadísticas de uso',
          html: `<p>Solo con tu consentimiento, la aplicación mantiene una conexión con nuestro servidor mientras está abierta y envía por ella una señal de actividad cada 25 segundos. Por cada periodo de uso, el servidor registra:</p>
<ul><li>un identificador del dispositivo: en la aplicación de escritorio, una huella calculada a partir del identificador de tu sistema, que no revela nada de tu equipo; en el sitio web, un identificador derivado de tu cuenta;</li>
<li>el nombre del dispositivo y su sistema (por ejemplo Windows, macOS, Linux o web);</li>
<li>la hora de inicio, la de la última señal de actividad y la hora de fin;</li>
<li>si has iniciado sesión, el número de tu cuenta y tu dirección de correo; si no, nada que te identifique;</li>
<li>el país deducido de tu dirección de red, si el consentimiento que diste lo incluye (el que se pide hoy lo incluye). La dirección solo sirve para averiguar el país al abrirse la conexión: nunca se registra en estas estadísticas.</li></ul>
<p>Nunca tus respuestas, tu progreso ni el contenido de tus listas. El detalle se conserva 90 días; después, cada día se resume en totales anónimos (número de dispositivos, de sesiones y tiempo de uso por sistema y por país) y el detalle se elimina.</p>
<p>Puedes retirar tu consentimiento en cualquier momento en los ajustes: la aplicación cierra la conexión y nos pide que borremos todo el detalle registrado de este dispositivo. Si no tienes conexión, la petición se envía de nuevo en el siguiente inicio. Los totales anónimos ya calculados no se refieren a ningún dispositivo y se mantienen.</p>`,
        },
        {
          id: 'avis',
          title: 'Opiniones',
          html: `<p>Si envías una opinión, registramos la puntuación, tu comentario, la fecha, el idioma de la interfaz, el sistema (Mac, Windows, Linux o web), la versión de la aplicación, el identificador del dispositivo y, si has iniciado sesión, tu dirección de correo para poder responderte (nunca se publica).</p>
<p>Una opinión de 4 o 5 estrellas puede publicarse en el sitio de Talvino si lo pides, con el nombre que indiques. Una opinión de 3 estrellas o menos nunca se publica, y no se guarda ningún nombre con ella. Las opiniones se conservan hasta que nos pidas que las borremos. Tu respuesta a la petición de opinión (opinión enviada, «Más tarde» o «No volver a preguntar») se queda en la aplicación y sigue a tu cuenta si tienes una.</p>`,
        },
        {
          id: 'techniques',
          title: 'Descargas, actualizaciones y registros',
          html: `<p>Para comprobar las actualizaciones y descargar las voces o el modelo de reconocimiento, la aplicación contacta con nuestros servidores indicando su versión y tu sistema operativo. Como cualquier conexión a Internet, estos intercambios dan a conocer tu dirección de red a nuestros servidores. Sirve para responderte y figura, con la fecha y la dirección de la página solicitada, en el registro técnico del servidor, que sirve para la seguridad y el diagnóstico de averías; no sacamos de él ninguna estadística.</p>`,
        },
        {
          id: 'droits',
          title: 'Tus derechos',
          html: `<p>Puedes acceder a tus datos, pedir que se rectifiquen o se borren, oponerte a su tratamiento o solicitar una copia (tus listas también se exportan en CSV desde la aplicación). Escríbenos a <a href="mailto:contact@talvino.app">contact@talvino.app</a>; respondemos en el plazo de un mes. También puedes presentar una reclamación ante la CNIL, la autoridad francesa (<a href="https://www.cnil.fr">cnil.fr</a>), o ante la Agencia Española de Protección de Datos.</p>`,
        },
      ],
    },
    ia: {
      name: 'Inteligencia artificial',
      sections: [
        {
          id: 'usage',
          title: 'Dónde usa Talvino la IA',
          html: `<p>Talvino usa la inteligencia artificial en un único lugar: el reconocimiento de voz del juego de pronunciación y de la prueba oral del test de nivel. El modelo de código abierto Whisper «small» convierte en texto lo que dices; después Talvino compara ese texto con la respuesta esperada, palabra por palabra, con reglas fijas.</p>`,
        },
        {
          id: 'local',
          title: 'En tu ordenador',
          html: `<p>En la aplicación de escritorio, el modelo se descarga una vez y luego funciona en tu ordenador, sin conexión. Tu voz no se usa para entrenar ningún modelo, ni por nuestra parte ni por parte de nadie. En la versión web, la transcripción la hace nuestro servidor con el mismo tipo de modelo.</p>`,
        },
        {
          id: 'limites',
          title: 'Sus límites',
          html: `<p>El reconocimiento puede equivocarse: ruido de fondo, un micrófono de poca calidad, un acento marcado o una palabra muy corta. Un «no del todo» no es un juicio definitivo sobre tu pronunciación; vuelve a intentarlo o sigue adelante. Ninguna IA toma decisiones sobre ti: tus puntos, tu nivel y tus repasos siguen reglas sencillas y conocidas.</p>`,
        },
        {
          id: 'contenus',
          title: 'Los contenidos',
          html: `<p>Las palabras, frases y ejercicios los ha preparado nuestro equipo con ayuda de herramientas automáticas de traducción y redacción, y después se han revisado. No se genera ningún texto mientras juegas. Las voces descargables son grabaciones; si no las tienes, se usa la voz sintética de tu sistema.</p>`,
        },
      ],
    },
    licences: {
      name: 'Licencias',
      before: [
        {
          id: 'intro',
          title: 'Software libre',
          html: `<p>Talvino se apoya en excelentes programas libres y tipografías. Gracias a sus autores. Estos son los principales, con sus licencias.</p>`,
        },
      ],
      table: {
        component: 'Componente',
        role: 'Función',
        licence: 'Licencia',
        roles: {
          vue: 'Interfaz',
          vueRouter: 'Navegación entre pantallas',
          pinia: 'Estado de la aplicación',
          vueuse: 'Utilidades de interfaz',
          tailwind: 'Estilos',
          inter: 'Tipografía de los textos',
          syne: 'Tipografía de los títulos',
          whisper: 'Reconocimiento de voz en el ordenador',
          whisperModel: 'Modelo de reconocimiento de voz',
          webkit: 'Muestra la interfaz (Linux)',
          gtk: 'Ventana (Linux)',
          portaudio: 'Captura del micrófono',
          curl: 'Descargas',
          openssl: 'Verificación de descargas',
          sodium: 'Firmas y cifrado',
          zstd: 'Compresión',
          json: 'Lectura y escritura de JSON',
          boost: 'Tareas en segundo plano',
        },
        fontsTitle: 'Licencias de las tipografías',
        fontsIntro: 'Las tipografías Inter y Syne se distribuyen con la SIL Open Font License 1.1; estos son sus textos completos, tal como se entregan con las fuentes.',
      },
      after: [],
    },
  },
}

export default es
