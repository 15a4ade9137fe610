// Resource sizes in messages ("res.size"): megabytes in the interface's number locale.

import { dateLocale } from '../shell/locale'

/** Bytes as megabytes (MiB), one decimal below 100, none from 100 up. */
export function formatMegabytes(bytes: number, locale: string = dateLocale()): string {
  const megabytes = bytes / 1_048_576
  return new Intl.NumberFormat(locale, { maximumFractionDigits: megabytes < 100 ? 1 : 0 }).format(megabytes)
}
