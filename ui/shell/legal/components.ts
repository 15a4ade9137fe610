// The main components Talvino is built on, with their licences, and the full licence texts of
// the two fonts as their packages ship them.

import interLicence from '@fontsource/inter/LICENSE?raw'
import syneLicence from '@fontsource/syne/LICENSE?raw'

export interface SoftwareComponent {
  id: string
  name: string
  licence: string
  url: string
}

export const COMPONENTS: readonly SoftwareComponent[] = [
  { id: 'vue', name: 'Vue.js', licence: 'MIT', url: 'https://vuejs.org' },
  { id: 'vueRouter', name: 'Vue Router', licence: 'MIT', url: 'https://router.vuejs.org' },
  { id: 'pinia', name: 'Pinia', licence: 'MIT', url: 'https://pinia.vuejs.org' },
  { id: 'vueuse', name: 'VueUse', licence: 'MIT', url: 'https://vueuse.org' },
  { id: 'tailwind', name: 'Tailwind CSS', licence: 'MIT', url: 'https://tailwindcss.com' },
  { id: 'inter', name: 'Inter', licence: 'SIL Open Font License 1.1', url: 'https://github.com/rsms/inter' },
  { id: 'syne', name: 'Syne', licence: 'SIL Open Font License 1.1', url: 'https://gitlab.com/bonjour-monde/fonderie/syne-typeface' },
  { id: 'whisper', name: 'whisper.cpp / ggml', licence: 'MIT', url: 'https://github.com/ggml-org/whisper.cpp' },
  { id: 'whisperModel', name: 'Whisper small', licence: 'MIT', url: 'https://github.com/openai/whisper' },
  { id: 'webkit', name: 'WebKitGTK', licence: 'LGPL 2.1, BSD 2-Clause', url: 'https://webkitgtk.org' },
  { id: 'gtk', name: 'GTK 3', licence: 'LGPL 2.1 or later', url: 'https://www.gtk.org' },
  { id: 'portaudio', name: 'PortAudio', licence: 'MIT', url: 'https://www.portaudio.com' },
  { id: 'curl', name: 'libcurl', licence: 'curl', url: 'https://curl.se' },
  { id: 'openssl', name: 'OpenSSL (libcrypto)', licence: 'Apache 2.0', url: 'https://www.openssl.org' },
  { id: 'sodium', name: 'libsodium', licence: 'ISC', url: 'https://libsodium.org' },
  { id: 'zstd', name: 'Zstandard', licence: 'BSD 3-Clause', url: 'https://facebook.github.io/zstd/' },
  { id: 'json', name: 'JSON for Modern C++', licence: 'MIT', url: 'https://github.com/nlohmann/json' },
  { id: 'boost', name: 'Boost (Asio)', licence: 'Boost Software License 1.0', url: 'https://www.boost.org' },
]

export const FONT_LICENCES: ReadonlyArray<{ font: string; text: string }> = [
  { font: 'Inter', text: interLicence },
  { font: 'Syne', text: syneLicence },
]
