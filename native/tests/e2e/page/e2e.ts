// Runs inside the real host: calls commands through the interface's own bridge module and hands
// every raw outcome to the test driver, which judges them.
import { Channel, invoke, isNativeHost, listen } from '../../../../ui/shell/host'

type Outcome = { ok: true; value: unknown } | { ok: false; error: unknown }

async function outcome(call: Promise<unknown>): Promise<Outcome> {
  try {
    return { ok: true, value: await call }
  } catch (error) {
    // The bridge rejects with strings; anything else is a fault worth reading in the report.
    return { ok: false, error: typeof error === 'string' ? error : `not a string: ${String(error)}` }
  }
}

async function until(done: () => boolean, ms = 10000): Promise<void> {
  const end = Date.now() + ms
  while (!done() && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 10))
}

async function pageText(path: string): Promise<string> {
  const response = await fetch(path)
  return `${response.status} ${response.headers.get('Content-Type')} ${await response.text()}`
}

async function run(): Promise<Record<string, unknown>> {
  const report: Record<string, unknown> = {}
  report.nativeHost = isNativeHost()
  report.inlineScriptRan = (window as unknown as { __inlineScriptRan?: boolean }).__inlineScriptRan === true

  report.result = await outcome(invoke('e2e_echo', { text: 'bonjour, ça va ? привет' }))
  report.error = await outcome(invoke('e2e_fail'))
  report.unknown = await outcome(invoke('nope'))
  report.missingArgument = await outcome(invoke('e2e_echo'))
  report.wrongType = await outcome(invoke('e2e_echo', { text: 42 }))

  const messages: unknown[] = []
  const channel = new Channel((message) => messages.push(message))
  const progress = await outcome(invoke('e2e_progress', { onProgress: channel }))
  const messagesAtAnswer = messages.length
  await until(() => messages.length >= 20)
  report.channel = { answer: progress, messagesAtAnswer, messages }

  const events: unknown[] = []
  const stop = await listen('e2e-event', (event) => events.push(event))
  report.emitAnswer = await outcome(invoke('e2e_emit', { name: 'e2e-event' }))
  await until(() => events.length > 0)
  stop()
  report.events = events

  const bytes = await outcome(invoke('e2e_bytes'))
  report.bytes = bytes.ok ? { isBytes: bytes.value instanceof Uint8Array, values: Array.from(bytes.value as Uint8Array) } : bytes

  // Calls in flight together, answered in any order.
  report.together = await Promise.all([1, 2, 3].map((n) => outcome(invoke('e2e_echo', { text: String(n) }))))

  report.device = await outcome(invoke('device_info'))
  report.notification = await outcome(invoke('plugin:notification|is_permission_granted'))
  report.unchosenWrite = await outcome(invoke('plugin:fs|write_text_file', { path: '/tmp/talvino-e2e.txt', contents: 'x' }))

  // The save dialog as the word-list export uses it, then writing where the learner chose.
  const saving = outcome(
    invoke('plugin:dialog|save', {
      options: { title: 'Exporter la liste', defaultPath: 'mes-mots.csv', filters: [{ name: 'CSV', extensions: ['csv'] }] },
    }),
  )
  let dialog: Outcome = { ok: false, error: 'never looked' }
  for (const end = Date.now() + 15000; !dialog.ok && Date.now() < end; ) {
    await new Promise((resolve) => setTimeout(resolve, 100))
    dialog = await outcome(invoke('e2e_answer_save_dialog'))
  }
  const saved = await saving
  const written =
    saved.ok && typeof saved.value === 'string'
      ? await outcome(invoke('plugin:fs|write_text_file', { path: saved.value, contents: 'fr;en\nchat;cat\n' }))
      : null
  report.saveDialog = { dialog, saved, written }

  report.clientRoute = await pageText('/progression')
  report.missingScript = await pageText('/assets/missing.js')
  report.viewport = { width: window.innerWidth, height: window.innerHeight }
  // The page is green; wait until the screen shows it, or give the last look.
  let window_: Outcome = await outcome(invoke('e2e_window'))
  const painted = () => window_.ok && (window_.value as { centerPixel: string }).centerPixel === '#1e7f4f'
  for (const end = Date.now() + 15000; !painted() && Date.now() < end; ) {
    await new Promise((resolve) => setTimeout(resolve, 100))
    window_ = await outcome(invoke('e2e_window'))
  }
  report.window = window_

  // The learner cannot make the window smaller than its minimum size.
  await invoke('e2e_resize')
  let shrunk: Outcome = await outcome(invoke('e2e_window'))
  const smaller = () => shrunk.ok && (shrunk.value as { width: number }).width !== 1280
  for (const end = Date.now() + 5000; !smaller() && Date.now() < end; ) {
    await new Promise((resolve) => setTimeout(resolve, 100))
    shrunk = await outcome(invoke('e2e_window'))
  }
  report.shrunk = shrunk

  return report
}

// While a transcription runs (and a large resource is read), the window keeps drawing and the
// main thread keeps answering: the page samples the window's frame clock until the
// transcription's answer arrives.
async function responsive(): Promise<Record<string, unknown>> {
  const style = document.createElement('style')
  style.textContent = '@keyframes spin { from { transform: rotate(0deg) } to { transform: rotate(360deg) } }'
  document.head.appendChild(style)
  const spinner = document.createElement('div')
  spinner.style.cssText = 'width:200px;height:200px;background:#f5b700;animation:spin 1s linear infinite'
  document.body.appendChild(spinner)

  const started = await outcome(invoke('start_recording', { device: null }))
  let transcribed: Outcome | null = null
  let read: Outcome | null = null
  const transcription = outcome(invoke('stop_recording_and_transcribe', { lang: 'fr' })).then((o) => (transcribed = o))
  const reading = outcome(invoke('read_resource', { key: 'big/file.bin' })).then((o) => {
    read = o.ok ? { ok: true, value: (o.value as Uint8Array).length } : o
    return read
  })
  const samples: unknown[] = []
  while (transcribed === null) {
    const frames = await outcome(invoke('e2e_frames'))
    if (transcribed === null) samples.push({ ...frames, readDone: read !== null })
    await new Promise((resolve) => setTimeout(resolve, 100))
  }
  await transcription
  await reading
  return { started, transcribed, read, samples }
}

// Which page load this is: the first stores a token in the key-value store and asks the host to
// restart itself; every later one (after the restart, or in a new launch) only reports what it
// found and closes the window.
async function main(): Promise<void> {
  if ((await invoke('e2e_mode')) === 'responsive') {
    const report = await responsive().catch((error) => ({ crashed: String(error) }))
    await invoke('e2e_report', { report, close: true })
    return
  }
  const stored = localStorage.getItem('talvino.e2e')
  const instance = await outcome(invoke('e2e_instance'))
  if (stored) {
    await invoke('e2e_report', { report: { storedAtStart: stored, instance }, close: true })
    return
  }
  const report = await run().catch((error) => ({ crashed: String(error) }))
  localStorage.setItem('talvino.e2e', crypto.randomUUID())
  await invoke('e2e_report', { report: { ...report, storedNow: localStorage.getItem('talvino.e2e'), instance }, close: false })
  await invoke('plugin:process|restart')
}

main().catch((error) => invoke('e2e_report', { report: { crashed: String(error) }, close: true }))
