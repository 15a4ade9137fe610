// Renders the mascot images from mascot.svg: the mascot alone, the logo with its speech bubble,
// and the animated logo whose bubble greets in each of the seven languages. Chromium draws the
// frames (it renders SVG gradients and the Inter font faithfully); ImageMagick assembles the GIF.
//
//   node shell/mascot/render.mjs        (from ui/, with Debian's chromium and imagemagick)
//
// The results are committed in ui/public, so a build needs neither tool.

import { execFileSync } from 'node:child_process'
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs'
import { tmpdir } from 'node:os'
import { dirname, join, resolve } from 'node:path'
import { fileURLToPath, pathToFileURL } from 'node:url'
import { chromium } from 'playwright-core'

const here = dirname(fileURLToPath(import.meta.url))
const ui = resolve(here, '../..')
const publicDir = join(ui, 'public')
const mascotSvg = readFileSync(join(here, 'mascot.svg'), 'utf8')
const fontCss = pathToFileURL(join(ui, 'node_modules/@fontsource/inter/800.css')).href

const GREETINGS = ['Bonjour !', 'Hello!', 'Ciao!', '¡Hola!', 'Hallo!', 'Привет!', 'Hoi!']
const STILL_GREETING = 'Hello!'

// The logo: mascot bottom left, bubble top right with its tail pointing at the mascot.
const LOGO = { width: 600, height: 440 }
const SCALE = 2

// One outline for the bubble and its tail, so the border runs round both without a seam.
const BUBBLE_SVG = `<svg viewBox="0 0 318 196"><defs><linearGradient id="bf" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#e0e7ff"/></linearGradient></defs>
<path d="M54,8 H264 A46,46 0 0 1 310,54 V100 A46,46 0 0 1 264,146 H110 L24,188 L66,146 H54 A46,46 0 0 1 8,100 V54 A46,46 0 0 1 54,8 Z"
 fill="url(#bf)" stroke="#8b5cf6" stroke-opacity="0.55" stroke-width="14" stroke-linejoin="round"/>
<path d="M54,8 H264 A46,46 0 0 1 310,54 V100 A46,46 0 0 1 264,146 H110 L24,188 L66,146 H54 A46,46 0 0 1 8,100 V54 A46,46 0 0 1 54,8 Z"
 fill="url(#bf)" stroke="#3b82f6" stroke-width="6" stroke-linejoin="round"/></svg>`

function page({ greeting, bubbleScale = 1, blink = false, bubble = true, bob = 0 }) {
  const svg = mascotSvg.replace('id="lids" style="display:none"', `id="lids" style="display:${blink ? 'inline' : 'none'}"`)
  const size = bubble ? LOGO : { width: 400, height: 400 }
  const mascotBox = bubble
    ? `left:0;top:${100 + bob}px;width:340px;height:340px`
    : 'left:0;top:0;width:400px;height:400px'
  return `<!doctype html><html><head><meta charset="utf-8"><link rel="stylesheet" href="${fontCss}">
<style>
html,body{margin:0;background:transparent}
#stage{position:relative;width:${size.width}px;height:${size.height}px;overflow:hidden}
#mascot{position:absolute;${mascotBox}}
#mascot svg{width:100%;height:100%}
#bubble{position:absolute;left:266px;top:24px;width:318px;height:196px;transform:scale(${bubbleScale});transform-origin:10% 95%}
#bubble svg{position:absolute;inset:0;width:100%;height:100%;overflow:visible}
#bubble .text{position:absolute;left:8px;top:8px;width:302px;height:138px;display:flex;align-items:center;justify-content:center}
#bubble span{font-family:Inter,sans-serif;font-weight:800;font-size:54px;letter-spacing:-1px;
  background:linear-gradient(135deg,#2563eb,#8b5cf6);-webkit-background-clip:text;background-clip:text;color:transparent}
</style></head><body><div id="stage">
<div id="mascot">${svg}</div>
${bubble ? `<div id="bubble">${BUBBLE_SVG}<div class="text"><span>${greeting}</span></div></div>` : ''}
</div></body></html>`
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
  args: ['--headless', '--no-sandbox', '--disable-gpu'],
})
const work = mkdtempSync(join(tmpdir(), 'talvino-mascot-'))
try {
  const tab = await browser.newPage({ deviceScaleFactor: SCALE, viewport: { width: LOGO.width, height: LOGO.height } })
  async function shot(options, file) {
    const html = join(work, 'frame.html')
    writeFileSync(html, page(options))
    await tab.goto(pathToFileURL(html).href)
    await tab.evaluate(() => document.fonts.ready)
    await tab.locator('#stage').screenshot({ path: file, omitBackground: true })
  }

  await shot({ bubble: false }, join(publicDir, 'talvino-mascot.png'))
  await shot({ greeting: STILL_GREETING }, join(publicDir, 'logo-talvino.png'))

  // Per greeting: the bubble pops in over four frames, stays, and the mascot blinks once on
  // every other greeting. Delays are in hundredths of a second.
  const frames = []
  let n = 0
  for (const [index, greeting] of GREETINGS.entries()) {
    const pop = [0.6, 0.85, 1.06, 1]
    for (const [step, scale] of pop.entries()) {
      const file = join(work, `f${String(n++).padStart(3, '0')}.png`)
      await shot({ greeting, bubbleScale: scale, bob: step === 1 ? -4 : 0 }, file)
      frames.push({ file, delay: 4 })
    }
    const hold = join(work, `f${String(n++).padStart(3, '0')}.png`)
    await shot({ greeting }, hold)
    if (index % 2 === 0) {
      frames.push({ file: hold, delay: 70 })
      const blink = join(work, `f${String(n++).padStart(3, '0')}.png`)
      await shot({ greeting, blink: true }, blink)
      frames.push({ file: blink, delay: 12 })
      frames.push({ file: hold, delay: 60 })
    } else {
      frames.push({ file: hold, delay: 140 })
    }
  }
  // GIF transparency is all or nothing: each frame's soft edges are blended against the dark navy
  // the logo always sits on, then pixels more than half transparent become fully transparent.
  for (const file of new Set(frames.map((frame) => frame.file))) {
    execFileSync('convert', [
      '(', file, '-resize', '50%', '-background', '#0a1628', '-alpha', 'remove', ')',
      '(', file, '-resize', '50%', '-alpha', 'extract', '-threshold', '50%', ')',
      '-alpha', 'off', '-compose', 'CopyOpacity', '-composite', file,
    ])
  }
  const args = ['-dispose', 'background', '-loop', '0']
  for (const frame of frames) args.push('-delay', String(frame.delay), frame.file)
  args.push('-layers', 'Optimize', join(publicDir, 'logo-talvino.gif'))
  execFileSync('convert', args, { stdio: 'inherit' })
} finally {
  await browser.close()
  rmSync(work, { recursive: true, force: true })
}
