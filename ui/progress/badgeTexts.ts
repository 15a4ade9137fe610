// Names and descriptions of the badges in the seven languages. The single badges have their own
// names; the ladders (one badge per threshold) share a wording per language with the number set
// in that language's way of writing numbers.

import type { FeatureTexts } from '../shell/i18n/features'
import { LANG_CODES, type LangCode } from '../shell/languages'

type Texts = readonly [name: string, desc: string]

const NNBSP = '\u202f'

const SINGLE: Readonly<Record<LangCode, Readonly<Record<string, Texts>>>> = {
  fr: {
    first: ['Premier pas', 'Terminer une première partie'],
    streak3: ['Sur la lancée', "Jouer 3 jours d'affilée"],
    streak7: ['Une semaine pile', "Jouer 7 jours d'affilée"],
    streak30: ['Un mois sans faille', "Jouer 30 jours d'affilée"],
    seen100: ['Curieux', 'Rencontrer 100 mots différents'],
    master25: ['Bonne mémoire', 'Maîtriser 25 mots'],
    master200: ['Érudit', 'Maîtriser 200 mots'],
    perfect: ['Sans faute', "Réussir sans erreur une partie d'au moins 5 questions"],
    xp1000: ['Mille éclairs', `Gagner 1${NNBSP}000 XP au total`],
    explorer: ['Explorateur', 'Essayer 5 jeux différents'],
    level5: ['Bronze', 'Atteindre le niveau 5'],
    level10: ['Argent', 'Atteindre le niveau 10'],
    level25: ['Or', 'Atteindre le niveau 25'],
    allgames: ['Touche-à-tout', 'Essayer 8 jeux différents'],
    dictee10: ['Plume fidèle', 'Terminer 10 dictées'],
    production10: ['Belle voix', "Terminer 10 parties d'expression orale"],
    grammaire10: ['Grammairien', 'Terminer 10 parties de grammaire'],
    earlybird: ['Lève-tôt', 'Terminer une partie avant 8 h'],
    nightowl: ['Oiseau de nuit', 'Terminer une partie à 22 h ou plus tard'],
    weekend: ['Week-end studieux', 'Jouer un samedi et un dimanche'],
  },
  en: {
    first: ['First step', 'Finish a first game'],
    streak3: ['On a roll', 'Play 3 days in a row'],
    streak7: ['A whole week', 'Play 7 days in a row'],
    streak30: ['A flawless month', 'Play 30 days in a row'],
    seen100: ['Curious mind', 'Meet 100 different words'],
    master25: ['Good memory', 'Master 25 words'],
    master200: ['Scholar', 'Master 200 words'],
    perfect: ['Flawless', 'Win a game of at least 5 questions without a mistake'],
    xp1000: ['A thousand sparks', 'Earn 1,000 XP in total'],
    explorer: ['Explorer', 'Try 5 different games'],
    level5: ['Bronze', 'Reach level 5'],
    level10: ['Silver', 'Reach level 10'],
    level25: ['Gold', 'Reach level 25'],
    allgames: ['Jack of all trades', 'Try 8 different games'],
    dictee10: ['Faithful pen', 'Finish 10 dictations'],
    production10: ['Fine voice', 'Finish 10 speaking games'],
    grammaire10: ['Grammarian', 'Finish 10 grammar games'],
    earlybird: ['Early bird', 'Finish a game before 8 a.m.'],
    nightowl: ['Night owl', 'Finish a game at 10 p.m. or later'],
    weekend: ['Studious weekend', 'Play on a Saturday and on a Sunday'],
  },
  it: {
    first: ['Primo passo', 'Finire una prima partita'],
    streak3: ['Ben avviato', 'Giocare 3 giorni di fila'],
    streak7: ['Una settimana intera', 'Giocare 7 giorni di fila'],
    streak30: ['Un mese senza pause', 'Giocare 30 giorni di fila'],
    seen100: ['Curioso', 'Incontrare 100 parole diverse'],
    master25: ['Buona memoria', 'Padroneggiare 25 parole'],
    master200: ['Erudito', 'Padroneggiare 200 parole'],
    perfect: ['Senza errori', 'Vincere senza errori una partita di almeno 5 domande'],
    xp1000: ['Mille lampi', 'Guadagnare 1000 XP in totale'],
    explorer: ['Esploratore', 'Provare 5 giochi diversi'],
    level5: ['Bronzo', 'Raggiungere il livello 5'],
    level10: ['Argento', 'Raggiungere il livello 10'],
    level25: ['Oro', 'Raggiungere il livello 25'],
    allgames: ['Tuttofare', 'Provare 8 giochi diversi'],
    dictee10: ['Penna fedele', 'Finire 10 dettati'],
    production10: ['Bella voce', 'Finire 10 partite di espressione orale'],
    grammaire10: ['Grammatico', 'Finire 10 partite di grammatica'],
    earlybird: ['Mattiniero', 'Finire una partita prima delle 8'],
    nightowl: ['Nottambulo', 'Finire una partita alle 22 o più tardi'],
    weekend: ['Weekend di studio', 'Giocare di sabato e di domenica'],
  },
  es: {
    first: ['Primer paso', 'Terminar una primera partida'],
    streak3: ['Buen ritmo', 'Jugar 3 días seguidos'],
    streak7: ['Una semana entera', 'Jugar 7 días seguidos'],
    streak30: ['Un mes sin fallar', 'Jugar 30 días seguidos'],
    seen100: ['Curioso', 'Encontrar 100 palabras distintas'],
    master25: ['Buena memoria', 'Dominar 25 palabras'],
    master200: ['Erudito', 'Dominar 200 palabras'],
    perfect: ['Sin errores', 'Ganar sin errores una partida de al menos 5 preguntas'],
    xp1000: ['Mil destellos', 'Ganar 1000 XP en total'],
    explorer: ['Explorador', 'Probar 5 juegos distintos'],
    level5: ['Bronce', 'Alcanzar el nivel 5'],
    level10: ['Plata', 'Alcanzar el nivel 10'],
    level25: ['Oro', 'Alcanzar el nivel 25'],
    allgames: ['Todoterreno', 'Probar 8 juegos distintos'],
    dictee10: ['Pluma fiel', 'Terminar 10 dictados'],
    production10: ['Buena voz', 'Terminar 10 partidas de expresión oral'],
    grammaire10: ['Gramático', 'Terminar 10 partidas de gramática'],
    earlybird: ['Madrugador', 'Terminar una partida antes de las 8'],
    nightowl: ['Búho nocturno', 'Terminar una partida a las 22 o más tarde'],
    weekend: ['Fin de semana de estudio', 'Jugar un sábado y un domingo'],
  },
  de: {
    first: ['Erster Schritt', 'Ein erstes Spiel beenden'],
    streak3: ['Gut in Fahrt', '3 Tage hintereinander spielen'],
    streak7: ['Eine ganze Woche', '7 Tage hintereinander spielen'],
    streak30: ['Ein Monat ohne Lücke', '30 Tage hintereinander spielen'],
    seen100: ['Neugierig', '100 verschiedene Wörter kennenlernen'],
    master25: ['Gutes Gedächtnis', '25 Wörter beherrschen'],
    master200: ['Gelehrt', '200 Wörter beherrschen'],
    perfect: ['Fehlerfrei', 'Ein Spiel mit mindestens 5 Fragen ohne Fehler schaffen'],
    xp1000: ['Tausend Blitze', 'Insgesamt 1.000 XP sammeln'],
    explorer: ['Entdecker', '5 verschiedene Spiele ausprobieren'],
    level5: ['Bronze', 'Level 5 erreichen'],
    level10: ['Silber', 'Level 10 erreichen'],
    level25: ['Gold', 'Level 25 erreichen'],
    allgames: ['Alleskönner', '8 verschiedene Spiele ausprobieren'],
    dictee10: ['Treue Feder', '10 Diktate beenden'],
    production10: ['Schöne Stimme', '10 Sprechspiele beenden'],
    grammaire10: ['Grammatikprofi', '10 Grammatikspiele beenden'],
    earlybird: ['Frühaufsteher', 'Ein Spiel vor 8 Uhr beenden'],
    nightowl: ['Nachteule', 'Ein Spiel um 22 Uhr oder später beenden'],
    weekend: ['Fleißiges Wochenende', 'An einem Samstag und an einem Sonntag spielen'],
  },
  ru: {
    first: ['Первый шаг', 'Завершить первую игру'],
    streak3: ['Хорошее начало', 'Заниматься 3 дня подряд'],
    streak7: ['Целая неделя', 'Заниматься 7 дней подряд'],
    streak30: ['Месяц без пропусков', 'Заниматься 30 дней подряд'],
    seen100: ['Любопытный', 'Встретить 100 разных слов'],
    master25: ['Хорошая память', 'Освоить 25 слов'],
    master200: ['Эрудит', 'Освоить 200 слов'],
    perfect: ['Без ошибок', 'Пройти без ошибок игру минимум из 5 вопросов'],
    xp1000: ['Тысяча молний', `Набрать всего 1${NNBSP}000 XP`],
    explorer: ['Исследователь', 'Попробовать 5 разных игр'],
    level5: ['Бронза', 'Достичь уровня 5'],
    level10: ['Серебро', 'Достичь уровня 10'],
    level25: ['Золото', 'Достичь уровня 25'],
    allgames: ['Мастер на все руки', 'Попробовать 8 разных игр'],
    dictee10: ['Верное перо', 'Завершить 10 диктантов'],
    production10: ['Хороший голос', 'Завершить 10 игр на говорение'],
    grammaire10: ['Грамматист', 'Завершить 10 игр по грамматике'],
    earlybird: ['Ранняя пташка', 'Завершить игру до 8 утра'],
    nightowl: ['Сова', 'Завершить игру в 22 часа или позже'],
    weekend: ['Учебные выходные', 'Заниматься в субботу и в воскресенье'],
  },
  nl: {
    first: ['Eerste stap', 'Een eerste spel afmaken'],
    streak3: ['Goed op weg', '3 dagen op rij spelen'],
    streak7: ['Een hele week', '7 dagen op rij spelen'],
    streak30: ['Een maand zonder missen', '30 dagen op rij spelen'],
    seen100: ['Nieuwsgierig', '100 verschillende woorden tegenkomen'],
    master25: ['Goed geheugen', '25 woorden beheersen'],
    master200: ['Geleerde', '200 woorden beheersen'],
    perfect: ['Foutloos', 'Een spel van minstens 5 vragen zonder fouten winnen'],
    xp1000: ['Duizend bliksems', 'In totaal 1.000 XP verdienen'],
    explorer: ['Ontdekker', '5 verschillende spellen proberen'],
    level5: ['Brons', 'Niveau 5 bereiken'],
    level10: ['Zilver', 'Niveau 10 bereiken'],
    level25: ['Goud', 'Niveau 25 bereiken'],
    allgames: ['Duizendpoot', '8 verschillende spellen proberen'],
    dictee10: ['Trouwe pen', '10 dictees afmaken'],
    production10: ['Mooie stem', '10 spreekspellen afmaken'],
    grammaire10: ['Grammaticus', '10 grammaticaspellen afmaken'],
    earlybird: ['Vroege vogel', 'Een spel voor 8 uur afmaken'],
    nightowl: ['Nachtuil', 'Een spel om 22 uur of later afmaken'],
    weekend: ['Leerzaam weekend', 'Op een zaterdag en op een zondag spelen'],
  },
}

/** A ladder's wording in one language; `n` is the number already written the language's way,
 * `plural` picks the form of a counted noun in Russian (one, few, many). */
type Wording = (n: string, count: number) => Texts

function russianForm(count: number, one: string, few: string, many: string): string {
  const form = new Intl.PluralRules('ru').select(count)
  return form === 'one' ? one : form === 'few' ? few : many
}

const LADDERS: Readonly<Record<string, Readonly<Record<LangCode, Wording>>>> = {
  xp: {
    fr: (n) => [`${n} XP`, `Gagner ${n} XP au total`],
    en: (n) => [`${n} XP`, `Earn ${n} XP in total`],
    it: (n) => [`${n} XP`, `Guadagnare ${n} XP in totale`],
    es: (n) => [`${n} XP`, `Ganar ${n} XP en total`],
    de: (n) => [`${n} XP`, `Insgesamt ${n} XP sammeln`],
    ru: (n) => [`${n} XP`, `Набрать всего ${n} XP`],
    nl: (n) => [`${n} XP`, `In totaal ${n} XP verdienen`],
  },
  level: {
    fr: (n) => [`Niveau ${n}`, `Atteindre le niveau ${n}`],
    en: (n) => [`Level ${n}`, `Reach level ${n}`],
    it: (n) => [`Livello ${n}`, `Raggiungere il livello ${n}`],
    es: (n) => [`Nivel ${n}`, `Alcanzar el nivel ${n}`],
    de: (n) => [`Level ${n}`, `Level ${n} erreichen`],
    ru: (n) => [`Уровень ${n}`, `Достичь уровня ${n}`],
    nl: (n) => [`Niveau ${n}`, `Niveau ${n} bereiken`],
  },
  streak: {
    fr: (n) => [`Série de ${n} jours`, `Jouer ${n} jours d'affilée`],
    en: (n) => [`${n}-day streak`, `Play ${n} days in a row`],
    it: (n) => [`Serie di ${n} giorni`, `Giocare ${n} giorni di fila`],
    es: (n) => [`Racha de ${n} días`, `Jugar ${n} días seguidos`],
    de: (n) => [`${n} Tage in Folge`, `${n} Tage hintereinander spielen`],
    ru: (n, c) => [`${n} ${russianForm(c, 'день', 'дня', 'дней')} подряд`, `Заниматься ${n} ${russianForm(c, 'день', 'дня', 'дней')} подряд`],
    nl: (n) => [`${n} dagen op rij`, `${n} dagen op rij spelen`],
  },
  seen: {
    fr: (n) => [`${n} mots rencontrés`, `Rencontrer ${n} mots différents`],
    en: (n) => [`${n} words met`, `Meet ${n} different words`],
    it: (n) => [`${n} parole incontrate`, `Incontrare ${n} parole diverse`],
    es: (n) => [`${n} palabras vistas`, `Encontrar ${n} palabras distintas`],
    de: (n) => [`${n} Wörter entdeckt`, `${n} verschiedene Wörter kennenlernen`],
    ru: (n, c) => [`${n} ${russianForm(c, 'слово', 'слова', 'слов')}`, `Встретить ${n} ${russianForm(c, 'разное слово', 'разных слова', 'разных слов')}`],
    nl: (n) => [`${n} woorden gezien`, `${n} verschillende woorden tegenkomen`],
  },
  master: {
    fr: (n) => [`${n} mots maîtrisés`, `Maîtriser ${n} mots`],
    en: (n) => [`${n} words mastered`, `Master ${n} words`],
    it: (n) => [`${n} parole padroneggiate`, `Padroneggiare ${n} parole`],
    es: (n) => [`${n} palabras dominadas`, `Dominar ${n} palabras`],
    de: (n) => [`${n} Wörter beherrscht`, `${n} Wörter beherrschen`],
    ru: (n, c) => [`${n} ${russianForm(c, 'слово освоено', 'слова освоено', 'слов освоено')}`, `Освоить ${n} ${russianForm(c, 'слово', 'слова', 'слов')}`],
    nl: (n) => [`${n} woorden beheerst`, `${n} woorden beheersen`],
  },
  days: {
    fr: (n) => [`${n} jours de pratique`, `Gagner des XP pendant ${n} jours différents`],
    en: (n) => [`${n} days of practice`, `Earn XP on ${n} different days`],
    it: (n) => [`${n} giorni di pratica`, `Guadagnare XP in ${n} giorni diversi`],
    es: (n) => [`${n} días de práctica`, `Ganar XP en ${n} días distintos`],
    de: (n) => [`${n} Übungstage`, `An ${n} verschiedenen Tagen XP sammeln`],
    ru: (n, c) => [`${n} ${russianForm(c, 'день', 'дня', 'дней')} практики`, `Набирать XP в течение ${n} ${russianForm(c, 'дня', 'дней', 'дней')}`],
    nl: (n) => [`${n} oefendagen`, `Op ${n} verschillende dagen XP verdienen`],
  },
  bestday: {
    fr: (n) => [`Journée à ${n} XP`, `Gagner ${n} XP en une seule journée`],
    en: (n) => [`${n} XP day`, `Earn ${n} XP in a single day`],
    it: (n) => [`Giornata da ${n} XP`, `Guadagnare ${n} XP in un solo giorno`],
    es: (n) => [`Día de ${n} XP`, `Ganar ${n} XP en un solo día`],
    de: (n) => [`${n}-XP-Tag`, `An einem einzigen Tag ${n} XP sammeln`],
    ru: (n) => [`День на ${n} XP`, `Набрать ${n} XP за один день`],
    nl: (n) => [`Dag van ${n} XP`, `Op één dag ${n} XP verdienen`],
  },
  langs: {
    fr: (n) => [`${n} langues`, `Apprendre des mots dans ${n} langues`],
    en: (n) => [`${n} languages`, `Learn words in ${n} languages`],
    it: (n) => [`${n} lingue`, `Imparare parole in ${n} lingue`],
    es: (n) => [`${n} idiomas`, `Aprender palabras en ${n} idiomas`],
    de: (n) => [`${n} Sprachen`, `Wörter in ${n} Sprachen lernen`],
    ru: (n, c) => [`${n} ${russianForm(c, 'язык', 'языка', 'языков')}`, `Учить слова на ${n} ${russianForm(c, 'языке', 'языках', 'языках')}`],
    nl: (n) => [`${n} talen`, `Woorden leren in ${n} talen`],
  },
  sessions: {
    fr: (n) => [`${n} parties`, `Terminer ${n} parties`],
    en: (n) => [`${n} games`, `Finish ${n} games`],
    it: (n) => [`${n} partite`, `Finire ${n} partite`],
    es: (n) => [`${n} partidas`, `Terminar ${n} partidas`],
    de: (n) => [`${n} Spiele`, `${n} Spiele beenden`],
    ru: (n, c) => [`${n} ${russianForm(c, 'игра', 'игры', 'игр')}`, `Завершить ${n} ${russianForm(c, 'игру', 'игры', 'игр')}`],
    nl: (n) => [`${n} spellen`, `${n} spellen afmaken`],
  },
  perfect: {
    fr: (n) => [`${n} sans-faute`, `Réussir ${n} parties sans erreur`],
    en: (n) => [`${n} flawless games`, `Win ${n} games without a mistake`],
    it: (n) => [`${n} partite perfette`, `Vincere ${n} partite senza errori`],
    es: (n) => [`${n} partidas perfectas`, `Ganar ${n} partidas sin errores`],
    de: (n) => [`${n} fehlerfreie Spiele`, `${n} Spiele ohne Fehler schaffen`],
    ru: (n, c) => [`${n} ${russianForm(c, 'идеальная игра', 'идеальные игры', 'идеальных игр')}`, `Пройти без ошибок ${n} ${russianForm(c, 'игру', 'игры', 'игр')}`],
    nl: (n) => [`${n} foutloze spellen`, `${n} spellen zonder fouten winnen`],
  },
}

// Thousands grouped the way each language writes them (French and Russian with a narrow space).
const NUMBER_LOCALES: Readonly<Record<LangCode, string>> = { fr: 'fr-FR', en: 'en-GB', it: 'it-IT', es: 'es-ES', de: 'de-DE', ru: 'ru-RU', nl: 'nl-NL' }

function numberIn(lang: LangCode, n: number): string {
  // Spanish and Italian leave four-digit numbers ungrouped; the others group from 1,000.
  const grouped = new Intl.NumberFormat(NUMBER_LOCALES[lang], { useGrouping: true }).format(n)
  const text = (lang === 'es' || lang === 'it') && n < 10000 ? String(n) : grouped
  return text.replace(/[\u00a0\u202f ]/g, NNBSP)
}

/** The ladder a badge id belongs to, and its number: "streak14" → ["streak", 14]. */
function ladderOf(id: string): [string, number] | undefined {
  const match = /^([a-z]+)(\d+)$/.exec(id)
  return match && Object.hasOwn(LADDERS, match[1]!) ? [match[1]!, Number(match[2])] : undefined
}

function textsFor(lang: LangCode, badgeIds: readonly string[]): Record<string, string> {
  const messages: Record<string, string> = {}
  for (const id of badgeIds) {
    const single = SINGLE[lang][id]
    const ladder = ladderOf(id)
    const [name, desc] = single ?? (ladder ? LADDERS[ladder[0]]![lang](numberIn(lang, ladder[1]), ladder[1]) : ['', ''])
    messages[`badge.${id}.name`] = name
    messages[`badge.${id}.desc`] = desc
  }
  return messages
}

const NOTICE: Readonly<Record<LangCode, { unlocked: string; seeAll: string }>> = {
  fr: { unlocked: 'Badge débloqué\u202f!', seeAll: 'Voir tous les badges' },
  en: { unlocked: 'Badge unlocked!', seeAll: 'See all badges' },
  it: { unlocked: 'Badge sbloccato!', seeAll: 'Vedi tutti i badge' },
  es: { unlocked: '¡Insignia desbloqueada!', seeAll: 'Ver todas las insignias' },
  de: { unlocked: 'Abzeichen freigeschaltet!', seeAll: 'Alle Abzeichen ansehen' },
  ru: { unlocked: 'Новый значок!', seeAll: 'Все значки' },
  nl: { unlocked: 'Badge vrijgespeeld!', seeAll: 'Alle badges bekijken' },
}

export function badgeTexts(badgeIds: readonly string[]): FeatureTexts {
  return Object.fromEntries(
    LANG_CODES.map((lang) => [lang, { ...textsFor(lang, badgeIds), 'badge.unlocked': NOTICE[lang].unlocked, 'badge.seeAll': NOTICE[lang].seeAll }]),
  ) as unknown as FeatureTexts
}
