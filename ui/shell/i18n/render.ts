// Placeholders and plurals of catalogue messages:
//   {name}                  the parameter's value
//   {name|one|many}         two forms, chosen by the rendering language's rule
//   {name|one|few|many}     three forms, chosen by the three-form rule in every language
// A group whose parameter is not supplied stays in the text as it is.

export type MessageParams = Readonly<Record<string, string | number | null | undefined>>

// The first forms exclude "|" and "}"; the last form of a three-form group may hold "|".
const GROUP = /\{(\w+)(?:\|([^|}]*)\|([^|}]*)(?:\|([^}]*))?)?\}/g

/** True for the singular of the two-form rule. French counts 0 ≤ n < 2 as one; the others only 1. */
export function isTwoFormOne(lang: string, n: number): boolean {
  if (Number.isNaN(n)) return false
  return lang === 'fr' ? n >= 0 && n < 2 : n === 1
}

/** 0 for the first form, 1 for the second, 2 for the third. */
export function threeFormIndex(n: number): 0 | 1 | 2 {
  if (Number.isNaN(n)) return 2
  const i = Math.abs(n) % 10
  const j = Math.abs(n) % 100
  if (i === 1 && j !== 11) return 0
  if (i >= 2 && i <= 4 && (j < 12 || j > 14)) return 1
  return 2
}

export function renderMessage(text: string, lang: string, params: MessageParams = {}): string {
  return text.replace(GROUP, (group, name: string, first?: string, second?: string, third?: string) => {
    const value = Object.hasOwn(params, name) ? params[name] : undefined
    if (value === undefined || value === null) return group
    if (first === undefined) return String(value)
    const n = Number(value)
    if (third === undefined) return isTwoFormOne(lang, n) ? first : (second as string)
    return [first, second as string, third][threeFormIndex(n)]
  })
}
