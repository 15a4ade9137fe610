// The legal documents: five documents per language, each a list of sections of rich text.

export const DOC_IDS = ['mentions', 'cgu', 'privacy', 'ia', 'licences'] as const
export type DocId = (typeof DOC_IDS)[number]

export interface LegalSection {
  /** Anchor segment: the section's anchor is document + "-" + id. */
  id: string
  title: string
  /** HTML written by us (paragraphs, lists, links, tables); never learner input. */
  html: string
}

export interface LegalDocument {
  name: string
  sections: LegalSection[]
}

/** What a language provides for the software table of the `licences` document. */
export interface LicenceTableTexts {
  component: string
  role: string
  licence: string
  /** One role per component id of the table. */
  roles: Record<string, string>
  /** Title of the section holding the full font licence texts. */
  fontsTitle: string
  /** Paragraph before the font licence texts. */
  fontsIntro: string
}

export interface LegalDocSet {
  intro: string
  /** Note ending every document but the French ones. */
  prevailNote: string
  /** Label before the update date. */
  updatedLabel: string
  docs: Record<Exclude<DocId, 'licences'>, LegalDocument> & {
    licences: { name: string; before: LegalSection[]; table: LicenceTableTexts; after: LegalSection[] }
  }
}
