import { describe, expect, it } from 'vitest'
import { emptyProgress } from '../progress/record'
import { compactJsonText, STORE_QUOTA_BYTES, storeBytes } from './storeSize'

// A learner after years of play: 20,000 word records in four languages, two years of days, the
// last 100 sessions; and a list of Russian words, which makes any text holding it wide.
function bigProgress() {
  const record = emptyProgress()
  const now = Date.UTC(2026, 11, 15)
  for (let i = 0; i < 20_000; i++) {
    record.words[`${['en', 'de', 'ru', 'nl'][i % 4]}:theme${i % 148}.word${i}`] = { box: i % 6, due: now + (i % 17) * 86_400_000, seen: 1 + (i % 9), correct: i % 5 }
  }
  for (let day = 0; day < 730; day++) record.xpByDay[new Date(now - day * 86_400_000).toISOString().slice(0, 10)] = 40 + day
  for (let i = 0; i < 100; i++) record.sessions.push({ game: 'cartes', lang: 'ru', score: 8, total: 10, xp: 90, at: now - i * 60_000 })
  record.xp = 250_000
  return record
}
const russianList = {
  id: 'abc123def456', name: 'Кухня', langA: 'fr', langB: 'ru', updatedAt: 1,
  words: Array.from({ length: 300 }, (_, i) => ({ id: `w${i}`, a: `le mot numéro ${i}`, b: `слово номер ${i}` })),
  sentences: [],
}

describe('the size of the store', () => {
  it('counts one byte per character for texts below U+0100 and two otherwise', () => {
    expect(storeBytes('{"a":"é"}')).toBe(9)
    expect(storeBytes('{"a":"ж"}')).toBe(18)
  })

  it.each([
    ['plain ASCII', { a: 'x' }],
    ['Latin-1', { a: 'été' }],
    ['a few wide characters in a long text', { a: 'x'.repeat(1000), b: 'ж' }],
    ['wide characters only', { a: 'жжжжжжжжжж' }],
    ['characters outside the basic plane', { a: 'x'.repeat(100) + '🙂' }],
  ])('writes %s so that it reads back the same, never costing more', (_, value) => {
    const text = compactJsonText(value)
    expect(JSON.parse(text)).toEqual(value)
    expect(storeBytes(text)).toBeLessThanOrEqual(storeBytes(JSON.stringify(value)))
  })

  it('holds a 20,000-word record and its synchronisation base, with a Russian list, inside the quota', () => {
    const progress = JSON.stringify(bigProgress())
    const lists = JSON.stringify([russianList])
    const settings = { 'talvino.native': 'fr', 'talvino.target': 'ru', 'talvino.uilang': 'auto', 'talvino.sound': 'true', 'talvino.rate': '0.9', 'talvino.goal': '50', 'talvino.autospeak': 'true', 'talvino.voice': 'f' }
    const snapshot = { 'talvino.progress': progress, 'talvino.lists': lists, ...settings }
    const base = compactJsonText(snapshot)
    expect(JSON.parse(base)).toEqual(snapshot)

    const used = [
      ['talvino.progress', progress], ['talvino.lists', lists], ['talvino.sync.base', base], ...Object.entries(settings),
    ].reduce((sum, [key, text]) => sum + storeBytes(key!) + storeBytes(text!), 0)
    expect(storeBytes(progress)).toBeGreaterThan(1.4e6)
    expect(used).toBeLessThan(STORE_QUOTA_BYTES * 0.8)
    // Written as it comes, the Russian words would make the base count twice: almost nothing left.
    const plainBase = JSON.stringify(snapshot)
    expect(used - storeBytes(base) + storeBytes(plainBase)).toBeGreaterThan(STORE_QUOTA_BYTES * 0.9)
  })
})
