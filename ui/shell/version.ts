// Dotted version numbers compared piece by piece as numbers, so "1.10.0" comes after "1.9.0"
// and "2.3" equals "2.3.0".

/** Negative when a is earlier than b, zero when equal, positive when later. */
export function compareVersions(a: string, b: string): number {
  const left = a.split('.').map(Number)
  const right = b.split('.').map(Number)
  for (let i = 0; i < Math.max(left.length, right.length); i++) {
    const difference = (left[i] ?? 0) - (right[i] ?? 0)
    if (difference !== 0) return difference
  }
  return 0
}

export function isVersionAtLeast(version: string, minimum: string): boolean {
  return compareVersions(version, minimum) >= 0
}

/** Three dot-separated numbers, nothing else. */
export function isReleaseVersion(text: string): boolean {
  return /^\d+\.\d+\.\d+$/.test(text)
}
