import { describe, expect, it } from 'vitest'
import { requeue, sample, shuffle } from './items'
import { scriptedRandom, seededRandom } from './testing/seeded'

const letters = ['a', 'b', 'c', 'd', 'e']

describe('shuffle', () => {
  it('walks from the last index down, swapping i with floor(random × (i + 1))', () => {
    // i=4 → j=0, i=3 → j=3, i=2 → j=1, i=1 → j=0
    const random = scriptedRandom(0, 0.99, 0.4, 0.1)
    expect(shuffle(letters, random)).toEqual(['c', 'e', 'b', 'd', 'a'])
  })

  it('returns a copy holding the same items and leaves the list alone', () => {
    const list = [...letters]
    const shuffled = shuffle(list, seededRandom(7))
    expect(list).toEqual(letters)
    expect([...shuffled].sort()).toEqual(letters)
  })

  it('reaches every order of three items', () => {
    const random = seededRandom(42)
    const seen = new Set<string>()
    for (let run = 0; run < 200; run++) seen.add(shuffle(['x', 'y', 'z'], random).join(''))
    expect(seen.size).toBe(6)
  })
})

describe('sample', () => {
  it.each([
    [3, 3],
    [0, 0],
    [9, 5],
    [-1, 0],
  ])('of five, asked for %i, gives %i distinct items', (n, length) => {
    const picked = sample(letters, n, seededRandom(3))
    expect(picked).toHaveLength(length)
    expect(new Set(picked).size).toBe(length)
  })
})

describe('requeue', () => {
  const queueOf = (n: number) => Array.from({ length: n }, (_, i) => `w${i}`)

  it.each([
    // index, queue length, gap, random → position
    [10, 12, 2, 0, 12],
    [10, 12, 2, 0.99, 12],
    [0, 12, 2, 0, 3],
    [0, 12, 2, 0.999, 12],
    [0, 12, 2, 0.5, 8],
    [3, 5, 0, 0, 4],
    [11, 12, 2, 0.3, 12],
  ])('at index %i of %i with gap %i and random %f inserts at %i', (index, length, gap, random, position) => {
    const queue = queueOf(length)
    expect(requeue(queue, 'again', index, gap, scriptedRandom(random))).toBe(position)
    expect(queue).toHaveLength(length + 1)
    expect(queue[position]).toBe('again')
  })

  it('defaults to a gap of 2', () => {
    const queue = queueOf(12)
    requeue(queue, 'again', 0, undefined, scriptedRandom(0))
    expect(queue.indexOf('again')).toBe(3)
  })

  it('keeps the order of the other items', () => {
    const queue = queueOf(6)
    requeue(queue, 'again', 1, 2, scriptedRandom(0.4))
    expect(queue.filter((item) => item !== 'again')).toEqual(queueOf(6))
  })
})
