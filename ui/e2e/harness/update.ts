// The update banner alone, above a stand-in screen, with a native host whose updater found 2.4.0:
// for looking at the banner (and its notes) in a real browser.
import { createPinia } from 'pinia'
import { createApp, h } from 'vue'
import '../../shell/styles.css'
import UpdateBanner from '../../shell/update/UpdateBanner.vue'

const feed = {
  version: '2.4.0',
  notes: '## Ajouté\n- Le jeu des verbes irréguliers, en sept langues\n- Un objectif du jour réglable\n## Corrigé\n- La dictée ne saute plus le dernier mot\n- Les badges s\u2019affichent aussi après une synchronisation',
  platforms: { 'linux-x86_64': { url: 'http://127.0.0.1:8787/api/apps/talvino/releases/Talvino_2.4.0_x86_64.tar.zst', signature: 'c2ln' } },
}

window.__TALVINO_HOST__ = { channels: {}, listeners: {}, nextChannel: 1, event() {}, channel() {} }
const realFetch = window.fetch.bind(window)
window.fetch = async (input: RequestInfo | URL, init?: RequestInit) => {
  const url = String(input)
  if (!url.startsWith('ipc://')) return realFetch(input, init)
  const answer = url.endsWith('check') ? { version: feed.version, body: feed.notes, rawJson: feed, installable: true } : null
  return new Response(JSON.stringify(answer), { headers: { 'Content-Type': 'application/json' } })
}

createApp({
  render: () => [h(UpdateBanner), h('main', { class: 'p-8 text-fg-muted' }, 'Accueil')],
})
  .use(createPinia())
  .mount('#app')
