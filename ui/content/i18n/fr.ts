// French names and descriptions of the content themes ("theme." + id + ".name" and ".desc").
// The reference for the other languages, which must have exactly these keys. The entries arrive
// with the theme files.

const fr = {}

export default fr

/** The keys of the content part of every dictionary. */
export type ContentKey = keyof typeof fr
