import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useProgress } from '../progress/progress'
import { useSettings } from '../shell/settings'
import { play } from '../shell/sounds'
import { useFreshStores } from '../testing/freshStores'
import { useGameSession } from './session'

vi.mock('../shell/sounds', () => ({ play: vi.fn() }))

const NOW = new Date(2026, 11, 7, 10).getTime()

useFreshStores()

beforeEach(() => {
  vi.useFakeTimers({ now: NOW })
  useSettings().native = 'fr'
  useSettings().target = 'en'
})

afterEach(() => {
  vi.useRealTimers()
  vi.mocked(play).mockClear()
})

function playRound(verdicts: boolean[]) {
  const session = useGameSession('cartes')
  session.start()
  verdicts.forEach((right, i) => session.answer(`couleurs.w${i}`, right))
  session.finish()
  return session
}

describe('scoring', () => {
  it.each([
    ['4 of 5 (80 %) earns the bonus', [true, true, true, true, false], 50],
    ['3 of 4 (75 %) does not', [true, true, true, false], 30],
    ['5 of 5 earns it', [true, true, true, true, true], 60],
    ['0 of 2 earns nothing', [false, false], 0],
    ['no answer earns nothing', [], 0],
  ])('%s', (_, verdicts, xp) => {
    const progress = useProgress()
    const session = playRound(verdicts)
    expect(session.xpEarned).toBe(xp)
    expect(progress.state.xp).toBe(xp)
    expect(progress.state.sessions[0]).toEqual({
      game: 'cartes',
      lang: 'en',
      score: verdicts.filter(Boolean).length,
      total: verdicts.length,
      xp,
      at: NOW,
    })
  })

  it('finishes once: a second finish adds no bonus and no session', () => {
    const progress = useProgress()
    const session = playRound([true])
    session.finish()
    expect(session.xpEarned).toBe(20)
    expect(progress.state.sessions).toHaveLength(1)
    expect(vi.mocked(play).mock.calls.filter(([name]) => name === 'win')).toHaveLength(1)
  })
})

describe('answers', () => {
  it('records words under the language of the start, even if it changes during the round', () => {
    const progress = useProgress()
    const session = useGameSession('cartes')
    session.start()
    useSettings().target = 'de'
    session.answer('couleurs.red', false)
    expect(progress.state.words['en:couleurs.red']).toMatchObject({ box: 0, seen: 1, correct: 0 })
    expect(progress.state.words['de:couleurs.red']).toBeUndefined()
    session.start()
    session.answer('couleurs.red', true)
    expect(progress.state.words['de:couleurs.red']).toMatchObject({ box: 1, seen: 1 })
  })

  it('counts a sentence answer without touching any word record', () => {
    const progress = useProgress()
    const session = useGameSession('traduction')
    session.start()
    session.answer(undefined, true)
    expect([session.correct, session.total, session.xpEarned]).toEqual([1, 1, 10])
    expect(progress.state.words).toEqual({})
  })

  it('plays "correct" or "wrong" for each answer and "win" at the end', () => {
    playRound([true, false])
    expect(vi.mocked(play).mock.calls.map(([name]) => name)).toEqual(['correct', 'wrong', 'win'])
  })

  it('starts a new round from zero', () => {
    const session = playRound([true, true])
    session.start()
    expect([session.correct, session.total, session.xpEarned, session.finished]).toEqual([0, 0, 0, false])
  })
})
