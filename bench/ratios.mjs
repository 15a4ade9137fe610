// Prints, for every benchmark group of a Vitest JSON report, each case's mean time as a multiple
// of the group's baseline (the case whose name begins with "baseline"): the figure to compare
// with the goal, whatever the machine's speed.
import { readFileSync } from 'node:fs'

const report = JSON.parse(readFileSync(process.argv[2], 'utf8'))
console.log('\nCost against the baseline of the same run (mean time ÷ baseline mean time):')
for (const file of report.files) {
  for (const group of file.groups) {
    const baseline = group.benchmarks.find((bench) => bench.name.startsWith('baseline'))
    if (!baseline) continue
    console.log(`  ${group.fullName}`)
    for (const bench of group.benchmarks) {
      if (bench === baseline) continue
      console.log(`    ${(bench.mean / baseline.mean).toFixed(2)}×  ${bench.name}  (${bench.mean.toFixed(3)} ms against ${baseline.mean.toFixed(3)} ms)`)
    }
  }
}
