// Texts of the shell's own widgets: the notice shown when the key-value store refuses a write,
// and the shared dialog frame.
import type { FeatureTexts } from '../i18n/features'

export const texts: FeatureTexts = {
  fr: {
    'store.failed':
      "Talvino ne peut plus rien enregistrer sur cet ordinateur\u202f: l'espace de stockage est plein. Vous pouvez continuer à jouer, mais ce que vous ferez à partir de maintenant sera perdu à la fermeture.",
    'store.understood': "J'ai compris",
    'dialog.close': 'Fermer',
  },
  en: {
    'store.failed':
      'Talvino can no longer save anything on this computer: the storage space is full. You can keep playing, but whatever you do from now on will be lost when you close it.',
    'store.understood': 'Got it',
    'dialog.close': 'Close',
  },
  it: {
    'store.failed':
      'Talvino non riesce più a salvare nulla su questo computer: lo spazio di archiviazione è pieno. Puoi continuare a giocare, ma quello che farai da adesso in poi andrà perso alla chiusura.',
    'store.understood': 'Ho capito',
    'dialog.close': 'Chiudi',
  },
  es: {
    'store.failed':
      'Talvino ya no puede guardar nada en este ordenador: el espacio de almacenamiento está lleno. Puedes seguir jugando, pero lo que hagas a partir de ahora se perderá al cerrarlo.',
    'store.understood': 'Entendido',
    'dialog.close': 'Cerrar',
  },
  de: {
    'store.failed':
      'Talvino kann auf diesem Computer nichts mehr speichern: Der Speicherplatz ist voll. Du kannst weiterspielen, aber alles, was du ab jetzt machst, geht beim Schließen verloren.',
    'store.understood': 'Verstanden',
    'dialog.close': 'Schließen',
  },
  ru: {
    'store.failed':
      'Talvino больше не может ничего сохранить на этом компьютере: хранилище заполнено. Играть можно и дальше, но всё, что вы сделаете с этого момента, пропадёт после закрытия программы.',
    'store.understood': 'Понятно',
    'dialog.close': 'Закрыть',
  },
  nl: {
    'store.failed':
      'Talvino kan niets meer opslaan op deze computer: de opslagruimte is vol. Je kunt verder spelen, maar alles wat je vanaf nu doet, gaat verloren wanneer je het programma sluit.',
    'store.understood': 'Begrepen',
    'dialog.close': 'Sluiten',
  },
}
