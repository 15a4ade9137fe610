// Holds COUNT presence connections to the server at BASE, each pinging every PING_MS, and
// meanwhile times plain HTTP requests to the same server. Prints JSON lines the shell script reads.
// usage: node --experimental-websocket presence_client.mjs BASE COUNT PING_MS HOLD_MS REQUESTS
const [base, countText, pingText, holdText, requestsText] = process.argv.slice(2)
const count = Number(countText)
const pingMs = Number(pingText)
const holdMs = Number(holdText)
const requests = Number(requestsText)
const wsBase = base.replace(/^http/, 'ws')

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)) }

// Mean time of sequential GET requests, in milliseconds; every answer must be a success.
async function timeRequests(n) {
  const started = performance.now()
  for (let i = 0; i < n; i++) {
    const reply = await fetch(`${base}/api/apps/talvino/resources`)
    await reply.arrayBuffer()
    if (!reply.ok) throw new Error(`request answered ${reply.status}`)
  }
  return (performance.now() - started) / n
}

function open(i) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(`${wsBase}/ws/presence?consent=1&app=talvino&device=bench-${i}&platform=linux&name=bench`)
    socket.onopen = () => resolve(socket)
    socket.onerror = () => reject(new Error(`connection ${i} failed`))
  })
}

const idleMs = await timeRequests(requests)
console.log(JSON.stringify({ phase: 'idle', requestMs: idleMs }))

const sockets = []
let closedEarly = 0
for (let i = 0; i < count; i += 100) {
  const batch = []
  for (let k = i; k < Math.min(count, i + 100); k++) batch.push(open(k))
  sockets.push(...(await Promise.all(batch)))
}
for (const socket of sockets) socket.onclose = () => { closedEarly++ }
const ping = JSON.stringify({ type: 'ping' })
// Pings spread over the interval, as independent clients would send them.
const timers = sockets.map((socket, i) => {
  let interval
  const first = setTimeout(() => {
    socket.send(ping)
    interval = setInterval(() => socket.send(ping), pingMs)
  }, (i * pingMs) / sockets.length)
  return () => { clearTimeout(first); clearInterval(interval) }
})
console.log(JSON.stringify({ phase: 'open', connections: sockets.length }))
await sleep(2000)
const heldMs = await timeRequests(requests)
const remaining = Math.max(0, holdMs - 2000)
await sleep(remaining)
console.log(JSON.stringify({ phase: 'held', requestMs: heldMs, closedEarly }))
// Stdin tells when the script has read the server's memory; then everything closes.
await new Promise((resolve) => { process.stdin.once('data', resolve); process.stdin.resume() })
for (const stop of timers) stop()
for (const socket of sockets) socket.close()
await sleep(500)
process.exit(0)
