// @vitest-environment node
// Loading the whole corpus at start: every theme file parsed once into the flat word and
// sentence lists. The full corpus is about 1.2 MB; while fewer theme files exist, the real
// files are repeated under new theme ids until the text reaches that size. The baseline splits
// the same texts into lines and cells and nothing more, so the reported ratio is the cost of
// the parser's own work (trimming, checking, identifiers, entries) whatever the machine.
import { bench, describe } from 'vitest'
import type { Theme } from '../ui/content/catalog'
import { buildCorpus } from '../ui/content/corpus'
import { THEME_TEXTS } from '../ui/content/themeTexts'

const CORPUS_BYTES = 1.2e6
const realTexts = Object.values(THEME_TEXTS)

const texts: Record<string, string> = {}
const catalog: Theme[] = []
for (let size = 0, index = 0; size < CORPUS_BYTES; index++) {
  const id = `theme${index}`
  const text = realTexts[index % realTexts.length]!
  texts[id] = text
  catalog.push({ id, name: id, icon: '📘', level: 'A1', category: 'Les essentiels', description: id })
  size += new TextEncoder().encode(text).length
}
const allTexts = catalog.map((theme) => texts[theme.id]!)
const offerEverything = () => true
// One load takes tens of milliseconds: a longer run gives each side enough samples.
const options = { time: 3000 }

let sink = 0

describe(`corpus load, ${catalog.length} theme files, ${(CORPUS_BYTES / 1e6).toFixed(1)} MB`, () => {
  bench('baseline: split into lines and cells', () => {
    for (const text of allTexts) for (const line of text.split('\n')) sink += line.split('|').length
  }, options)

  bench('buildCorpus', () => {
    sink += buildCorpus(catalog, texts, offerEverything).words.length
  }, options)
})

export { sink }
