// Texts of the listening game.
import type { FeatureTexts } from '../../shell/i18n/features'

export const texts: FeatureTexts = {
  fr: {
    'listen.noVoice': "Aucune voix {lang} n'est installée sur cet ordinateur\u202f: la prononciation risque d'être incorrecte.",
    'listen.seeHow': 'Voir comment en installer une',
    'listen.question': 'Que signifie ce mot en {lang}\u202f?',
    'listen.choices': 'Significations proposées',
  },
  en: {
    'listen.noVoice': 'No {lang} voice is installed on this computer: the pronunciation may be wrong.',
    'listen.seeHow': 'See how to install one',
    'listen.question': 'What does this word mean in {lang}?',
    'listen.choices': 'Possible meanings',
  },
  it: {
    'listen.noVoice': 'Su questo computer non è installata nessuna voce in {lang}: la pronuncia potrebbe non essere corretta.',
    'listen.seeHow': 'Scopri come installarne una',
    'listen.question': 'Che cosa significa questa parola in {lang}?',
    'listen.choices': 'Significati proposti',
  },
  es: {
    'listen.noVoice': 'No hay ninguna voz en {lang} instalada en este ordenador: la pronunciación podría ser incorrecta.',
    'listen.seeHow': 'Ver cómo instalar una',
    'listen.question': '¿Qué significa esta palabra en {lang}?',
    'listen.choices': 'Significados propuestos',
  },
  de: {
    'listen.noVoice': 'Auf diesem Computer ist keine Stimme für {lang} installiert: Die Aussprache könnte falsch sein.',
    'listen.seeHow': 'So installieren Sie eine',
    'listen.question': 'Was bedeutet dieses Wort auf {lang}?',
    'listen.choices': 'Mögliche Bedeutungen',
  },
  ru: {
    'listen.noVoice': 'На этом компьютере не установлен голос для языка «{lang}»: произношение может быть неточным.',
    'listen.seeHow': 'Посмотреть, как его установить',
    'listen.question': 'Как переводится это слово на {lang} язык?',
    'listen.choices': 'Варианты значения',
  },
  nl: {
    'listen.noVoice': 'Er is op deze computer geen stem voor het {lang} geïnstalleerd: de uitspraak kan onjuist zijn.',
    'listen.seeHow': 'Bekijk hoe je er een installeert',
    'listen.question': 'Wat betekent dit woord in het {lang}?',
    'listen.choices': 'Mogelijke betekenissen',
  },
}
