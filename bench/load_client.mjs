// Load for bench/load.sh: many requests at once against the reference server, each one checked.
//   node load_client.mjs get BASES PATH COUNT SHA256
//     COUNT simultaneous GETs of PATH, spread over the comma-separated BASES; every body must
//     have the digest SHA256 (or any body when SHA256 is "-").
//   node load_client.mjs sync BASES TOKEN ROUNDS
//     ROUNDS simultaneous synchronisation rounds on one account, spread over BASES: GET the
//     snapshot, PUT it back with its counter plus one and baseVersion, again after a 409 until
//     it is accepted. Prints the final version and counter beside the accepted PUTs.
// Prints one JSON object: wall time, latency percentiles (ms) and the checks' counts.
import { createHash } from 'node:crypto'
import http from 'node:http'

const agent = new http.Agent({ keepAlive: false, maxSockets: Infinity })

function request(base, method, path, { token, body } = {}) {
  return new Promise((resolve, reject) => {
    const headers = {}
    if (token) headers.authorization = `Bearer ${token}`
    const payload = body === undefined ? undefined : Buffer.from(JSON.stringify(body))
    if (payload) {
      headers['content-type'] = 'application/json'
      headers['content-length'] = payload.length
    }
    const req = http.request(`${base}${path}`, { method, headers, agent }, (res) => {
      const hash = createHash('sha256')
      const chunks = []
      res.on('data', (chunk) => {
        hash.update(chunk)
        if (chunks.length < 64) chunks.push(chunk)
      })
      res.on('end', () => resolve({ status: res.statusCode, sha256: hash.digest('hex'), text: Buffer.concat(chunks).toString() }))
      res.on('error', reject)
    })
    req.on('error', reject)
    req.end(payload)
  })
}

function percentiles(times) {
  const sorted = [...times].sort((a, b) => a - b)
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0
  return { p50: at(0.5), p90: at(0.9), p99: at(0.99), max: sorted[sorted.length - 1] ?? 0 }
}

async function timed(work) {
  const start = performance.now()
  await work()
  return performance.now() - start
}

async function gets(bases, path, count, sha256) {
  let ok = 0
  const failures = []
  const times = []
  const wall = await timed(() =>
    Promise.all(
      Array.from({ length: count }, async (_, i) => {
        try {
          const start = performance.now()
          const reply = await request(bases[i % bases.length], 'GET', path)
          times.push(performance.now() - start)
          if (reply.status === 200 && (sha256 === '-' || reply.sha256 === sha256)) ok += 1
          else failures.push(`status ${reply.status}, digest ${reply.sha256}`)
        } catch (error) {
          failures.push(String(error))
        }
      }),
    ),
  )
  return { wall, ...percentiles(times), ok, failed: failures.length, firstFailure: failures[0] ?? null }
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

async function syncRounds(bases, token, rounds) {
  let accepted = 0
  let conflicts = 0
  const failures = []
  const times = []
  const wall = await timed(() =>
    Promise.all(
      Array.from({ length: rounds }, async (_, i) => {
        const base = bases[i % bases.length]
        const start = performance.now()
        try {
          for (let attempt = 0; ; attempt += 1) {
            const held = await request(base, 'GET', '/api/sync', { token })
            if (held.status !== 200) throw new Error(`GET /api/sync: ${held.status} ${held.text}`)
            const { version, data } = JSON.parse(held.text)
            const counter = Number(data['talvino.goal'] ?? '0')
            const put = await request(base, 'PUT', '/api/sync', {
              token,
              body: { data: { 'talvino.goal': String(counter + 1) }, baseVersion: version },
            })
            if (put.status === 200) {
              accepted += 1
              break
            }
            if (put.status !== 409) throw new Error(`PUT /api/sync: ${put.status} ${put.text}`)
            conflicts += 1
            // Back off a random while, longer after each refusal, so the rounds spread out.
            await pause(Math.random() * Math.min(200, 5 * 2 ** Math.min(attempt, 6)))
          }
          times.push(performance.now() - start)
        } catch (error) {
          failures.push(String(error))
        }
      }),
    ),
  )
  const final = JSON.parse((await request(bases[0], 'GET', '/api/sync', { token })).text)
  return {
    wall,
    ...percentiles(times),
    accepted,
    conflicts,
    failed: failures.length,
    firstFailure: failures[0] ?? null,
    finalVersion: final.version,
    finalCounter: Number(final.data['talvino.goal'] ?? '0'),
  }
}

const [mode, basesText, ...rest] = process.argv.slice(2)
const bases = basesText.split(',')
let result
if (mode === 'get') result = await gets(bases, rest[0], Number(rest[1]), rest[2])
else if (mode === 'sync') result = await syncRounds(bases, rest[0], Number(rest[1]))
else throw new Error(`unknown mode ${mode}`)
console.log(JSON.stringify(result))
