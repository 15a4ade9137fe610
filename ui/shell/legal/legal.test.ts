import { describe, expect, it } from 'vitest'
import { LANG_CODES } from '../languages'
import { COMPONENTS, FONT_LICENCES } from './components'
import { docFromQuery, DOC_IDS, langFromQuery, LEGAL_DOCS, sectionAnchor } from './index'

const outline = (lang: (typeof LANG_CODES)[number]) => {
  const docs = LEGAL_DOCS[lang].docs
  return DOC_IDS.map((id) =>
    id === 'licences'
      ? [...docs.licences.before, ...docs.licences.after].map((s) => s.id)
      : docs[id].sections.map((s) => s.id),
  )
}

describe('legal documents', () => {
  it('have the same documents and sections, hence the same anchors, in every language', () => {
    for (const lang of LANG_CODES) expect(outline(lang)).toEqual(outline('fr'))
  })

  it('are written in each language, not copied from another', () => {
    const texts = LANG_CODES.map((lang) => LEGAL_DOCS[lang].docs.privacy.sections[0].html)
    expect(new Set(texts).size).toBe(LANG_CODES.length)
  })

  it('carry the French-version note everywhere but in French', () => {
    expect(LEGAL_DOCS.fr.prevailNote).toBe('')
    for (const lang of LANG_CODES.filter((l) => l !== 'fr')) expect(LEGAL_DOCS[lang].prevailNote).not.toBe('')
  })

  it('describe the role of every component of the software table', () => {
    for (const lang of LANG_CODES) {
      const roles = LEGAL_DOCS[lang].docs.licences.table.roles
      expect(Object.keys(roles).sort()).toEqual(COMPONENTS.map((c) => c.id).sort())
    }
  })

  it('include the full licence text shipped with each font', () => {
    expect(FONT_LICENCES.map((f) => f.font)).toEqual(['Inter', 'Syne'])
    for (const { font, text } of FONT_LICENCES) {
      expect(text).toContain(`The ${font} Project Authors`)
      expect(text).toContain('SIL OPEN FONT LICENSE Version 1.1')
      expect(text).toContain('DISCLAIMER')
    }
  })
})

describe('legal screen address', () => {
  it.each([
    [undefined, 'mentions'],
    ['cgu', 'cgu'],
    ['licences', 'licences'],
    ['inconnu', 'mentions'],
    [['ia', 'cgu'], 'ia'],
  ])('doc=%s shows %s', (value, doc) => {
    expect(docFromQuery(value)).toBe(doc)
  })

  it.each([
    [undefined, 'it'],
    ['de', 'de'],
    ['pt', 'it'],
    ['FR', 'it'],
  ])('lang=%s reads in %s with an Italian interface', (value, lang) => {
    expect(langFromQuery(value, 'it')).toBe(lang)
  })

  it('names each section anchor after its document', () => {
    expect(sectionAnchor('privacy', 'droits')).toBe('privacy-droits')
  })
})
