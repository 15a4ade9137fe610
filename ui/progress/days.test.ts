import { afterAll, describe, expect, it } from 'vitest'
import { dayKey, dayKeyBefore, yesterdayKey } from './days'
import { emptyProgress, last7Days, shownStreak, withXp } from './record'

// Daylight-saving changes only exist in a zone that has them; the zone is restored afterwards so
// other test files keep the machine's.
const previousZone = process.env.TZ
process.env.TZ = 'Europe/Paris'
afterAll(() => {
  if (previousZone === undefined) delete process.env.TZ
  else process.env.TZ = previousZone
})

// Instants given in UTC, so that they do not depend on the zone they are read in.
const utc = (iso: string) => Date.parse(iso)

describe('day keys in local time', () => {
  it('is in the zone the test set', () => {
    // 23:30 UTC on the last day of a month is already the next month in Paris.
    expect(dayKey(new Date(utc('2026-05-31T23:30:00Z')))).toBe('2026-06-01')
  })

  it.each([
    { date: new Date(2026, 0, 5, 0, 0), key: '2026-01-05' },
    { date: new Date(2026, 11, 31, 23, 59), key: '2026-12-31' },
  ])('writes $date as $key', ({ date, key }) => {
    expect(dayKey(date)).toBe(key)
  })

  it.each([
    // The night after the spring change (29 March 2026, 02:00 → 03:00): 24 hours before 00:30 on
    // the 30th is 23:30 on the 28th, yet the day before is the 29th.
    { now: '2026-03-29T22:30:00Z', yesterday: '2026-03-29' },
    // The evening of the autumn change (25 October 2026, 03:00 → 02:00): 24 hours before 23:30 on
    // the 25th is 00:30 on the 25th, yet the day before is the 24th.
    { now: '2026-10-25T22:30:00Z', yesterday: '2026-10-24' },
    { now: '2026-03-01T10:00:00Z', yesterday: '2026-02-28' },
    { now: '2028-03-01T10:00:00Z', yesterday: '2028-02-29' },
    { now: '2027-01-01T00:30:00Z', yesterday: '2026-12-31' },
  ])('takes the calendar day before $now as $yesterday', ({ now, yesterday }) => {
    expect(yesterdayKey(utc(now))).toBe(yesterday)
  })

  it('keeps a streak across the short night of the spring change', () => {
    const sunday = withXp(emptyProgress(), 10, utc('2026-03-29T20:00:00Z'))
    const justAfterMidnight = utc('2026-03-29T22:30:00Z')
    expect(shownStreak(sunday, justAfterMidnight)).toBe(1)
    expect(withXp(sunday, 10, justAfterMidnight)).toMatchObject({ streak: 2, lastDay: '2026-03-30' })
  })
})

describe('last7Days across daylight-saving changes', () => {
  it.each([
    {
      now: '2026-03-31T22:30:00Z', // 00:30 on 1 April, after the spring change
      days: ['2026-03-26', '2026-03-27', '2026-03-28', '2026-03-29', '2026-03-30', '2026-03-31', '2026-04-01'],
    },
    {
      now: '2026-10-27T22:30:00Z', // 23:30 on the 27th, after the autumn change
      days: ['2026-10-21', '2026-10-22', '2026-10-23', '2026-10-24', '2026-10-25', '2026-10-26', '2026-10-27'],
    },
  ])('gives seven distinct consecutive days up to $now', ({ now, days }) => {
    const record = { ...emptyProgress(), xpByDay: { '2026-03-29': 40, '2026-10-25': 70 } }
    const week = last7Days(record, utc(now))
    expect(week.map((entry) => entry.day)).toEqual(days)
    expect(week.filter((entry) => entry.xp > 0)).toHaveLength(1)
  })

  it('steps back whole months and years by the calendar', () => {
    expect(dayKeyBefore(utc('2027-01-02T12:00:00Z'), 6)).toBe('2026-12-27')
  })
})
