// Writing conventions of the theme files that a program can check. The loader does not enforce
// them (the games only rely on them), so the content checks report every cell that breaks one.

/** A sentence ends with its final punctuation, possibly followed by closing quotes or brackets. */
export function hasTerminalPunctuation(sentence: string): boolean {
  return /[.!?…][»"”’')\]]*$/.test(sentence)
}

const FRENCH_SPACES = new Set([' ', '\u00a0', '\u202f'])

/**
 * French typography puts a space before "?", "!", ":" and ";". A mark right after another
 * high mark ("?!") is part of the same group and needs no second space.
 */
export function frenchSpacingFaults(sentence: string): string[] {
  const faults: string[] = []
  for (let index = 0; index < sentence.length; index++) {
    const mark = sentence[index]
    if (!'?!:;'.includes(mark)) continue
    const before = sentence[index - 1] ?? ''
    if (FRENCH_SPACES.has(before) || '?!'.includes(before)) continue
    faults.push(`« ${mark} » sans espace avant, position ${index + 1}`)
  }
  return faults
}

/**
 * Spanish opens every question with "¿", which may stand mid-sentence ("Hola, ¿qué tal?"): each
 * "?" must close an open "¿", and no "¿" may stay open. The same holds for "¡" and "!".
 */
export function spanishMarkFaults(sentence: string): string[] {
  const faults: string[] = []
  for (const [open, close] of [['¿', '?'], ['¡', '!']] as const) {
    let depth = 0
    for (const char of sentence) {
      if (char === open) depth++
      else if (char === close) {
        if (depth === 0) faults.push(`« ${close} » sans « ${open} »`)
        else depth--
      }
    }
    if (depth > 0) faults.push(`« ${open} » sans « ${close} »`)
  }
  return faults
}
