// Showing the bank's French explanations and glosses in the learner's interface language: a
// fixed table or the registry when they know the text, else ten pattern rules for the
// explanations that are built from a template (one per noun, per verb, per comparative).

import type { LangCode } from '../../shell/languages'
import type { ExplanationRegistry } from './registry'
import { TRANSLATED_LANGS, type TranslatedLang, type Translations } from './types'

type Gender = 'masculin' | 'féminin' | 'neutre'

export const GENDER_WORDS: Readonly<Record<TranslatedLang, Readonly<Record<Gender, string>>>> = {
  en: { masculin: 'masculine', féminin: 'feminine', neutre: 'neuter' },
  it: { masculin: 'maschile', féminin: 'femminile', neutre: 'neutro' },
  es: { masculin: 'masculino', féminin: 'femenino', neutre: 'neutro' },
  de: { masculin: 'männlich', féminin: 'weiblich', neutre: 'sächlich' },
  ru: { masculin: 'мужской', féminin: 'женский', neutre: 'средний' },
  nl: { masculin: 'mannelijk', féminin: 'vrouwelijk', neutre: 'onzijdig' },
}

// German puts the gender before "Nomen" as an inflected adjective.
const GERMAN_NOUN: Readonly<Record<'masculin' | 'féminin', string>> = { masculin: 'männliches', féminin: 'weibliches' }

type Sentence = (parts: readonly string[]) => string
interface PatternRule {
  pattern: RegExp
  sentences: Readonly<Record<TranslatedLang, Sentence>>
}

// French typography puts a space before ":" and inside guillemets; the texts may use an ordinary,
// a no-break or a narrow no-break space there.
const S = '[ \\u00a0\\u202f]'
const quoted = `«${S}([^«»]+?)${S}»`
// The two sides of "A → B" in a one-sentence rule.
const side = '([^.→]+?)'
const rule = (source: string): RegExp => new RegExp(`^${source}`)

const g = (lang: TranslatedLang, gender: string) => GENDER_WORDS[lang][gender as Gender]
const gde = (gender: string) => GERMAN_NOUN[gender as 'masculin' | 'féminin']

const DUTCH_WORD: Readonly<Record<TranslatedLang, (article: string) => string>> = {
  en: (a) => (a === 'het' ? 'a "het" word (neuter)' : 'a "de" word (masculine or feminine)'),
  it: (a) => (a === 'het' ? 'parola con «het» (neutro)' : 'parola con «de» (maschile o femminile)'),
  es: (a) => (a === 'het' ? 'palabra con «het» (neutro)' : 'palabra con «de» (masculino o femenino)'),
  de: (a) => (a === 'het' ? 'ein „het“-Wort (sächlich)' : 'ein „de“-Wort (männlich oder weiblich)'),
  ru: (a) => (a === 'het' ? 'слово с «het» (средний род)' : 'слово с «de» (мужской или женский род)'),
  nl: (a) => (a === 'het' ? 'een het-woord (onzijdig)' : 'een de-woord (mannelijk of vrouwelijk)'),
}

/** The ten rules, tried in this order; the first that matches gives the sentence. */
export const PATTERN_RULES: readonly PatternRule[] = [
  {
    pattern: rule(`${quoted}${S}:${S}nom (masculin|féminin), un seul\\.$`),
    sentences: {
      en: ([x, gd]) => `"${x}": ${g('en', gd!)} noun, singular.`,
      it: ([x, gd]) => `«${x}»: nome ${g('it', gd!)}, singolare.`,
      es: ([x, gd]) => `«${x}»: sustantivo ${g('es', gd!)}, singular.`,
      de: ([x, gd]) => `„${x}“: ${gde(gd!)} Nomen, Singular.`,
      ru: ([x, gd]) => `«${x}»: существительное, ${g('ru', gd!)} род, единственное число.`,
      nl: ([x, gd]) => `"${x}": ${g('nl', gd!)} zelfstandig naamwoord, enkelvoud.`,
    },
  },
  {
    pattern: rule(`${quoted}${S}:${S}nom (masculin|féminin)\\.$`),
    sentences: {
      en: ([x, gd]) => `"${x}": ${g('en', gd!)} noun.`,
      it: ([x, gd]) => `«${x}»: nome ${g('it', gd!)}.`,
      es: ([x, gd]) => `«${x}»: sustantivo ${g('es', gd!)}.`,
      de: ([x, gd]) => `„${x}“: ${gde(gd!)} Nomen.`,
      ru: ([x, gd]) => `«${x}»: существительное, ${g('ru', gd!)} род.`,
      nl: ([x, gd]) => `"${x}": ${g('nl', gd!)} zelfstandig naamwoord.`,
    },
  },
  {
    pattern: rule(`${quoted}${S}:${S}nom (masculin|féminin|neutre) — le genre allemand`),
    sentences: {
      en: ([x, gd]) => `"${x}": ${g('en', gd!)} noun — German gender is learned with each word, there is no reliable rule.`,
      it: ([x, gd]) => `«${x}»: nome ${g('it', gd!)} — in tedesco il genere si impara con ogni parola, non c'è una regola affidabile.`,
      es: ([x, gd]) => `«${x}»: sustantivo ${g('es', gd!)} — en alemán el género se aprende con cada palabra, no hay una regla fiable.`,
      de: ([x, gd]) => `„${x}“: Nomen, ${g('de', gd!)} — das Genus lernt man mit jedem Wort, eine verlässliche Regel gibt es nicht.`,
      ru: ([x, gd]) => `«${x}»: существительное, ${g('ru', gd!)} род — в немецком род запоминают с каждым словом, надёжного правила нет.`,
      nl: ([x, gd]) => `"${x}": ${g('nl', gd!)} zelfstandig naamwoord — het Duitse geslacht leer je bij elk woord, er is geen betrouwbare regel.`,
    },
  },
  {
    pattern: rule(`Pluriel en «${S}-e${S}» \\(parfois avec un umlaut${S}:${S}([^()→]+?) → ([^()→]+?)\\) — l'un`),
    sentences: {
      en: ([a, b]) => `Plural in "-e" (sometimes with an umlaut: ${a} → ${b}) — one of the five German plural types, to be learned by heart with each word.`,
      it: ([a, b]) => `Plurale in «-e» (a volte con l'Umlaut: ${a} → ${b}) — uno dei cinque tipi di plurale tedesco, da imparare a memoria con ogni parola.`,
      es: ([a, b]) => `Plural en «-e» (a veces con diéresis: ${a} → ${b}) — uno de los cinco tipos de plural alemán, que se aprende de memoria con cada palabra.`,
      de: ([a, b]) => `Plural auf „-e“ (manchmal mit Umlaut: ${a} → ${b}) — einer der fünf deutschen Pluraltypen, mit jedem Wort auswendig zu lernen.`,
      ru: ([a, b]) => `Множественное число на «-e» (иногда с умлаутом: ${a} → ${b}) — один из пяти типов множественного числа в немецком, его учат наизусть с каждым словом.`,
      nl: ([a, b]) => `Meervoud op "-e" (soms met umlaut: ${a} → ${b}) — een van de vijf Duitse meervoudstypes, uit het hoofd te leren bij elk woord.`,
    },
  },
  {
    pattern: rule(`${quoted} au présent, (.+?)${S}:${S}${quoted}\\.$`),
    sentences: {
      en: ([v, s, f]) => `"${v}" in the present tense, ${s}: "${f}".`,
      it: ([v, s, f]) => `«${v}» al presente, ${s}: «${f}».`,
      es: ([v, s, f]) => `«${v}» en presente, ${s}: «${f}».`,
      de: ([v, s, f]) => `„${v}“ im Präsens, ${s}: „${f}“.`,
      ru: ([v, s, f]) => `«${v}» в настоящем времени, ${s}: «${f}».`,
      nl: ([v, s, f]) => `"${v}" in de tegenwoordige tijd, ${s}: "${f}".`,
    },
  },
  {
    pattern: rule(`${quoted}${S}:${S}nom (masculin|féminin|neutre) — le russe n'a pas d'article`),
    sentences: {
      en: ([x, gd]) => `"${x}": ${g('en', gd!)} noun — Russian has no articles: the gender shows in the ending (consonant: masculine; -а, -я: feminine; -о, -е: neuter).`,
      it: ([x, gd]) => `«${x}»: nome ${g('it', gd!)} — il russo non ha articoli: il genere si vede dalla desinenza (consonante: maschile; -а, -я: femminile; -о, -е: neutro).`,
      es: ([x, gd]) => `«${x}»: sustantivo ${g('es', gd!)} — el ruso no tiene artículos: el género se ve en la terminación (consonante: masculino; -а, -я: femenino; -о, -е: neutro).`,
      de: ([x, gd]) => `„${x}“: Nomen, ${g('de', gd!)} — das Russische hat keine Artikel: Das Genus zeigt sich an der Endung (Konsonant: männlich; -а, -я: weiblich; -о, -е: sächlich).`,
      ru: ([x, gd]) => `«${x}»: существительное, ${g('ru', gd!)} род — в русском нет артиклей: род виден по окончанию (согласный — мужской; -а, -я — женский; -о, -е — средний).`,
      nl: ([x, gd]) => `"${x}": ${g('nl', gd!)} zelfstandig naamwoord — het Russisch heeft geen lidwoorden: het geslacht zie je aan de uitgang (medeklinker: mannelijk; -а, -я: vrouwelijk; -о, -е: onzijdig).`,
    },
  },
  {
    pattern: rule(`Comparatif irrégulier${S}:${S}${side} → ${side}\\.$`),
    sentences: {
      en: ([a, b]) => `Irregular comparative: ${a} → ${b}.`,
      it: ([a, b]) => `Comparativo irregolare: ${a} → ${b}.`,
      es: ([a, b]) => `Comparativo irregular: ${a} → ${b}.`,
      de: ([a, b]) => `Unregelmäßiger Komparativ: ${a} → ${b}.`,
      ru: ([a, b]) => `Неправильная сравнительная степень: ${a} → ${b}.`,
      nl: ([a, b]) => `Onregelmatige vergrotende trap: ${a} → ${b}.`,
    },
  },
  {
    pattern: rule(`${quoted}${S}:${S}mot en «${S}(de|het)${S}» \\(.+?\\) — le néerlandais n'a que deux articles`),
    sentences: {
      en: ([x, a]) => `"${x}": ${DUTCH_WORD.en(a!)} — Dutch has only two articles, learned with each noun.`,
      it: ([x, a]) => `«${x}»: ${DUTCH_WORD.it(a!)} — l'olandese ha solo due articoli, da imparare con ogni nome.`,
      es: ([x, a]) => `«${x}»: ${DUTCH_WORD.es(a!)} — el neerlandés solo tiene dos artículos, que se aprenden con cada sustantivo.`,
      de: ([x, a]) => `„${x}“: ${DUTCH_WORD.de(a!)} — das Niederländische hat nur zwei Artikel, die man mit jedem Nomen lernt.`,
      ru: ([x, a]) => `«${x}»: ${DUTCH_WORD.ru(a!)} — в нидерландском всего два артикля, их учат вместе с каждым существительным.`,
      nl: ([x, a]) => `"${x}": ${DUTCH_WORD.nl(a!)} — het Nederlands heeft maar twee lidwoorden, die je bij elk zelfstandig naamwoord leert.`,
    },
  },
  {
    pattern: rule(`On ajoute -er${S}:${S}${side} → ${side}\\.$`),
    sentences: {
      en: ([a, b]) => `Add -er: ${a} → ${b}.`,
      it: ([a, b]) => `Si aggiunge -er: ${a} → ${b}.`,
      es: ([a, b]) => `Se añade -er: ${a} → ${b}.`,
      de: ([a, b]) => `Man hängt -er an: ${a} → ${b}.`,
      ru: ([a, b]) => `Добавляем -er: ${a} → ${b}.`,
      nl: ([a, b]) => `Voeg -er toe: ${a} → ${b}.`,
    },
  },
  {
    pattern: rule(`Irrégulier${S}:${S}${side} → ${side}\\.$`),
    sentences: {
      en: ([a, b]) => `Irregular: ${a} → ${b}.`,
      it: ([a, b]) => `Irregolare: ${a} → ${b}.`,
      es: ([a, b]) => `Irregular: ${a} → ${b}.`,
      de: ([a, b]) => `Unregelmäßig: ${a} → ${b}.`,
      ru: ([a, b]) => `Неправильная форма: ${a} → ${b}.`,
      nl: ([a, b]) => `Onregelmatig: ${a} → ${b}.`,
    },
  },
]

/** The number (1 to 10) of the first rule that matches a text, or 0. */
export function ruleNumberOf(text: string): number {
  return PATTERN_RULES.findIndex((candidate) => candidate.pattern.test(text)) + 1
}

export interface ExplanationSources {
  table: ReadonlyMap<string, Translations>
  registry: Pick<ExplanationRegistry, 'get'>
}

/** An explanation in the interface language, or undefined when nothing translates it. */
export function localiseExplanation(lang: LangCode, french: string, sources: ExplanationSources): string | undefined {
  if (lang === 'fr') return french
  const position = TRANSLATED_LANGS.indexOf(lang)
  const known = sources.table.get(french) ?? sources.registry.get(french)
  if (known) return known[position]
  for (const candidate of PATTERN_RULES) {
    const match = candidate.pattern.exec(french)
    if (match) return candidate.sentences[lang](match.slice(1))
  }
  return undefined
}

/** A gloss in the interface language, or undefined when the gloss table lacks it. */
export function localiseGloss(lang: LangCode, french: string, glosses: ReadonlyMap<string, Translations>): string | undefined {
  if (lang === 'fr') return french
  return glosses.get(french)?.[TRANSLATED_LANGS.indexOf(lang)]
}
