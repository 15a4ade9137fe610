// Texts of the update banner. The two error texts name the publisher's web site by its address.
import type { FeatureTexts } from '../i18n/features'

export const texts: FeatureTexts = {
  fr: {
    'update.available': '✨ Nouvelle version de Talvino disponible (v{version})',
    'update.downloadStarted':
      "Le téléchargement démarre dans votre navigateur. Ouvrez le fichier .dmg, puis glissez Talvino dans «\u00a0Applications\u00a0» pour remplacer l'ancienne version.",
    'update.downloadStartedLinux':
      'Le téléchargement démarre dans votre navigateur. Installez la nouvelle version avec le gestionnaire de paquets de votre système, puis relancez Talvino.',
    'update.showNotes': 'Voir les nouveautés',
    'update.hideNotes': 'Masquer les nouveautés',
    'update.installing': 'Installation…',
    'update.download': 'Télécharger la mise à jour',
    'update.restart': 'Mettre à jour et redémarrer',
    'update.errorOpen': "Impossible d'ouvrir le téléchargement. Vous trouverez la dernière version sur talvino.app.",
    'update.errorFailed':
      'La mise à jour a échoué ({detail}). Réessayez plus tard ou téléchargez-la vous-même sur talvino.app.',
  },
  en: {
    'update.available': '✨ A new version of Talvino is available (v{version})',
    'update.downloadStarted':
      'The download is starting in your browser. Open the .dmg file, then drag Talvino into “Applications” to replace the old version.',
    'update.downloadStartedLinux':
      "The download is starting in your browser. Install the new version with your system's package manager, then restart Talvino.",
    'update.showNotes': "See what's new",
    'update.hideNotes': "Hide what's new",
    'update.installing': 'Installing…',
    'update.download': 'Download the update',
    'update.restart': 'Update and restart',
    'update.errorOpen': 'The download could not be opened. You will find the latest version at talvino.app.',
    'update.errorFailed': 'The update failed ({detail}). Try again later or download it yourself from talvino.app.',
  },
  it: {
    'update.available': '✨ È disponibile una nuova versione di Talvino (v{version})',
    'update.downloadStarted':
      'Il download si avvia nel browser. Apri il file .dmg, poi trascina Talvino in «Applicazioni» per sostituire la versione precedente.',
    'update.downloadStartedLinux':
      'Il download si avvia nel browser. Installa la nuova versione con il gestore di pacchetti del tuo sistema, poi riavvia Talvino.',
    'update.showNotes': 'Scopri le novità',
    'update.hideNotes': 'Nascondi le novità',
    'update.installing': 'Installazione…',
    'update.download': "Scarica l'aggiornamento",
    'update.restart': 'Aggiorna e riavvia',
    'update.errorOpen': "Impossibile aprire il download. Trovi l'ultima versione su talvino.app.",
    'update.errorFailed':
      "L'aggiornamento non è riuscito ({detail}). Riprova più tardi o scaricalo da solo su talvino.app.",
  },
  es: {
    'update.available': '✨ Hay una nueva versión de Talvino disponible (v{version})',
    'update.downloadStarted':
      'La descarga empieza en tu navegador. Abre el archivo .dmg y arrastra Talvino a «Aplicaciones» para sustituir la versión anterior.',
    'update.downloadStartedLinux':
      'La descarga empieza en tu navegador. Instala la nueva versión con el gestor de paquetes de tu sistema y vuelve a abrir Talvino.',
    'update.showNotes': 'Ver las novedades',
    'update.hideNotes': 'Ocultar las novedades',
    'update.installing': 'Instalando…',
    'update.download': 'Descargar la actualización',
    'update.restart': 'Actualizar y reiniciar',
    'update.errorOpen': 'No se ha podido abrir la descarga. Encontrarás la última versión en talvino.app.',
    'update.errorFailed':
      'La actualización ha fallado ({detail}). Vuelve a intentarlo más tarde o descárgala tú mismo en talvino.app.',
  },
  de: {
    'update.available': '✨ Eine neue Version von Talvino ist verfügbar (v{version})',
    'update.downloadStarted':
      'Der Download startet in deinem Browser. Öffne die .dmg-Datei und ziehe Talvino in „Programme“, um die alte Version zu ersetzen.',
    'update.downloadStartedLinux':
      'Der Download startet in deinem Browser. Installiere die neue Version mit der Paketverwaltung deines Systems und starte Talvino dann neu.',
    'update.showNotes': 'Neuerungen anzeigen',
    'update.hideNotes': 'Neuerungen ausblenden',
    'update.installing': 'Wird installiert…',
    'update.download': 'Update herunterladen',
    'update.restart': 'Aktualisieren und neu starten',
    'update.errorOpen': 'Der Download konnte nicht geöffnet werden. Die neueste Version findest du auf talvino.app.',
    'update.errorFailed':
      'Das Update ist fehlgeschlagen ({detail}). Versuche es später noch einmal oder lade es selbst von talvino.app herunter.',
  },
  ru: {
    'update.available': '✨ Доступна новая версия Talvino (v{version})',
    'update.downloadStarted':
      'Загрузка начинается в браузере. Откройте файл .dmg и перетащите Talvino в папку «Программы», чтобы заменить старую версию.',
    'update.downloadStartedLinux':
      'Загрузка начинается в браузере. Установите новую версию через менеджер пакетов вашей системы, затем перезапустите Talvino.',
    'update.showNotes': 'Что нового',
    'update.hideNotes': 'Скрыть новое',
    'update.installing': 'Установка…',
    'update.download': 'Скачать обновление',
    'update.restart': 'Обновить и перезапустить',
    'update.errorOpen': 'Не удалось открыть загрузку. Последняя версия есть на сайте talvino.app.',
    'update.errorFailed':
      'Не удалось обновить программу ({detail}). Попробуйте позже или скачайте обновление сами на сайте talvino.app.',
  },
  nl: {
    'update.available': '✨ Er is een nieuwe versie van Talvino beschikbaar (v{version})',
    'update.downloadStarted':
      'De download start in je browser. Open het .dmg-bestand en sleep Talvino naar ‘Apps’ om de oude versie te vervangen.',
    'update.downloadStartedLinux':
      'De download start in je browser. Installeer de nieuwe versie met het pakketbeheer van je systeem en start Talvino daarna opnieuw.',
    'update.showNotes': 'Bekijk wat er nieuw is',
    'update.hideNotes': 'Verberg wat er nieuw is',
    'update.installing': 'Bezig met installeren…',
    'update.download': 'Download de update',
    'update.restart': 'Bijwerken en herstarten',
    'update.errorOpen': 'De download kon niet worden geopend. Je vindt de nieuwste versie op talvino.app.',
    'update.errorFailed':
      'Het bijwerken is mislukt ({detail}). Probeer het later opnieuw of download de update zelf via talvino.app.',
  },
}
