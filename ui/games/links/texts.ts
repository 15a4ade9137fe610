// Texts of the matching game.
import type { FeatureTexts } from '../../shell/i18n/features'

export const texts: FeatureTexts = {
  fr: {
    'links.help': 'Cliquez un mot, puis sa traduction.',
    'links.errors': '{n} {n|erreur|erreurs}',
  },
  en: {
    'links.help': 'Click a word, then its translation.',
    'links.errors': '{n} {n|mistake|mistakes}',
  },
  it: {
    'links.help': 'Fai clic su una parola, poi sulla sua traduzione.',
    'links.errors': '{n} {n|errore|errori}',
  },
  es: {
    'links.help': 'Haz clic en una palabra y luego en su traducción.',
    'links.errors': '{n} {n|error|errores}',
  },
  de: {
    'links.help': 'Klicken Sie auf ein Wort, dann auf seine Übersetzung.',
    'links.errors': '{n} {n|Fehler|Fehler}',
  },
  ru: {
    'links.help': 'Нажмите на слово, затем на его перевод.',
    'links.errors': '{n} {n|ошибка|ошибки|ошибок}',
  },
  nl: {
    'links.help': 'Klik op een woord en daarna op de vertaling.',
    'links.errors': '{n} {n|fout|fouten}',
  },
}
