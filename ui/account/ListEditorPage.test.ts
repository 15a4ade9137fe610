import { flushPromises, mount, type DOMWrapper, type VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createRouter } from 'vue-router'
import type { LangCode } from '../shell/languages'
import { useSettings } from '../shell/settings'
import { useFreshStores } from '../testing/freshStores'
import type { EntryPair } from './listRules'
import { useLists } from './lists'
import ListEditorPage from './ListEditorPage.vue'

const pinia = useFreshStores()
let wrapper: VueWrapper | undefined

beforeEach(() => vi.useFakeTimers({ now: new Date(2026, 11, 9, 15), toFake: ['setTimeout', 'clearTimeout', 'Date'] }))
afterEach(() => {
  wrapper?.unmount()
  wrapper = undefined
  vi.useRealTimers()
  vi.unstubAllGlobals()
  delete window.__TALVINO_HOST__
})

function makeList(name = 'Animaux', langA: LangCode = 'fr', langB: LangCode = 'de', words: EntryPair[] = [], sentences: EntryPair[] = []) {
  const store = useLists()
  const list = store.create(name, langA, langB)!
  store.addMany(list, 'words', words)
  store.addMany(list, 'sentences', sentences)
  return list
}

async function open(id: string) {
  useSettings().native = 'fr'
  useSettings().target = 'de'
  const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/listes/:id', component: ListEditorPage }, { path: '/:any(.*)*', component: ListEditorPage }] })
  await router.push(`/listes/${id}`)
  wrapper = mount(ListEditorPage, { global: { plugins: [pinia(), router] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

const stored = () => JSON.parse(localStorage.getItem('talvino.lists')!) as { name: string; words: { a: string; b: string }[]; sentences: { a: string; b: string }[] }[]
const rowsOf = (w: VueWrapper) =>
  w.findAll('[data-entry]').map((row) => [
    (row.get('[data-test="entry-a"]').element as HTMLInputElement).value,
    (row.get('[data-test="entry-b"]').element as HTMLInputElement).value,
    row.find('[data-test="mark-duplicate"]').exists() ? 'duplicate' : row.find('[data-test="mark-incomplete"]').exists() ? 'incomplete' : '',
  ])
const label = (w: VueWrapper, test: string) => w.get(`[data-test="${test}"]`).text()
const isDisabled = (element: Pick<DOMWrapper<Element>, 'attributes'>) => element.attributes('disabled') !== undefined

describe('the list editor', () => {
  it('says when the list does not exist', async () => {
    const w = await open('inconnue')
    expect(label(w, 'title')).toContain('Liste introuvable')
    expect(label(w, 'gone')).toBe('Cette liste n’existe pas ou a été supprimée.')
    expect(w.find('[data-test="add-form"]').exists()).toBe(false)
  })

  it('renames when the name field is left after a change, and keeps the old name for an empty one', async () => {
    const list = makeList('Animaux')
    const w = await open(list.id)
    expect(document.title).toBe('Animaux')
    const field = w.get('[data-test="list-name"]')
    ;(field.element as HTMLInputElement).value = '  Animaux   de la ferme '
    await field.trigger('input')
    await flushPromises()
    expect(stored()[0]!.name).toBe('Animaux') // not yet: still typing
    await field.trigger('change')
    await flushPromises()
    expect(stored()[0]!.name).toBe('Animaux de la ferme')
    expect((field.element as HTMLInputElement).value).toBe('Animaux de la ferme')
    expect(label(w, 'title')).toContain('Animaux de la ferme')
    await field.setValue('   ')
    await flushPromises()
    expect(stored()[0]!.name).toBe('Animaux de la ferme')
    expect((field.element as HTMLInputElement).value).toBe('Animaux de la ferme')
  })

  it('adds pairs from the form, marks duplicates and incomplete rows, and saves each keystroke', async () => {
    const list = makeList()
    const w = await open(list.id)
    expect(label(w, 'no-entries')).toBe('Aucun mot pour l’instant.')
    expect(label(w, 'fill')).toBe('0 / 500')
    const add = w.get('[data-test="add"]')
    expect(isDisabled(add)).toBe(true)
    await w.get('[data-test="add-a"]').setValue('chat')
    expect(isDisabled(add)).toBe(true)
    await w.get('[data-test="add-b"]').setValue('Katze')
    expect(isDisabled(add)).toBe(false)
    await w.get('[data-test="add-form"]').trigger('submit')
    await flushPromises()
    expect((w.get('[data-test="add-a"]').element as HTMLInputElement).value).toBe('')
    expect((w.get('[data-test="add-b"]').element as HTMLInputElement).value).toBe('')
    expect(document.activeElement).toBe(w.get('[data-test="add-a"]').element)

    for (const [a, b] of [['le chat', 'die Mietze'], ['chien', 'Hund']]) {
      await w.get('[data-test="add-a"]').setValue(a)
      await w.get('[data-test="add-b"]').setValue(b)
      await w.get('[data-test="add-form"]').trigger('submit')
    }
    await flushPromises()
    expect(rowsOf(w)).toEqual([
      ['chat', 'Katze', ''],
      ['le chat', 'die Mietze', 'duplicate'],
      ['chien', 'Hund', ''],
    ])
    expect(label(w, 'duplicates')).toBe('1 mot en double')

    // Typing in a row is saved at once, as typed; emptying a side makes the row incomplete.
    await w.findAll('[data-test="entry-b"]')[2]!.setValue('der  Hund ')
    expect(stored()[0]!.words[2]).toMatchObject({ a: 'chien', b: 'der  Hund ' })
    await w.findAll('[data-test="entry-a"]')[2]!.setValue('')
    await flushPromises()
    expect(rowsOf(w)[2]).toEqual(['', 'der  Hund ', 'incomplete'])
    expect(w.get('[data-test="tab-words"]').text()).toContain('2')
    expect(label(w, 'fill')).toBe('3 / 500')

    await w.findAll('[data-test="entry-delete"]')[1]!.trigger('click')
    await flushPromises()
    expect(rowsOf(w).map(([a]) => a)).toEqual(['chat', ''])
    expect(w.find('[data-test="duplicates"]').exists()).toBe(false)
  })

  it('imports pasted text: a header row, a skipped line, then the pairs that did not fit', async () => {
    const list = makeList()
    const w = await open(list.id)
    await w.get('[data-test="import-toggle"]').trigger('click')
    expect(label(w, 'import-toggle')).toBe('Fermer l’import')
    expect(label(w, 'import-panel')).toContain('le texte en français, puis celui en allemand')
    expect(w.get('[data-test="import-text"]').attributes('placeholder')).toBe('chat;Katze\nmaison;Haus')
    expect(isDisabled(w.get('[data-test="import-add"]'))).toBe(true)

    await w.get('[data-test="import-text"]').setValue('Français;Allemand\nchien;Hund\nmaison\nchat;Katze')
    await w.get('[data-test="import-add"]').trigger('click')
    expect(label(w, 'import-message')).toBe('2 mots ajoutés · 1 ligne ignorée')
    expect((w.get('[data-test="import-text"]').element as HTMLTextAreaElement).value).toBe('')
    expect(stored()[0]!.words.map((entry) => entry.a)).toEqual(['chien', 'chat'])

    // 520 pairs into a list holding 2: 498 fit, written to the store once.
    const writes = vi.spyOn(localStorage, 'setItem')
    await w.get('[data-test="import-text"]').setValue(Array.from({ length: 520 }, (_, i) => `mot${i};Wort${i}`).join('\n'))
    await w.get('[data-test="import-add"]').trigger('click')
    await flushPromises()
    expect(writes.mock.calls.filter(([key]) => key === 'talvino.lists')).toHaveLength(1)
    writes.mockRestore()
    expect(label(w, 'import-message')).toBe('498 mots ajoutés · 22 paires non ajoutées, la liste est pleine')
    expect(label(w, 'fill')).toBe('500 / 500')
    expect(label(w, 'full')).toBe('Cette partie de la liste est pleine (au plus 500 entrées).')
    expect(isDisabled(w.get('[data-test="add-a"]'))).toBe(true)
  })

  it('imports 500 of 520 pairs into an empty list and reports the 20 not added', async () => {
    const w = await open(makeList().id)
    await w.get('[data-test="import-toggle"]').trigger('click')
    await w.get('[data-test="import-text"]').setValue(Array.from({ length: 520 }, (_, i) => `mot${i};Wort${i}`).join('\n'))
    await w.get('[data-test="import-add"]').trigger('click')
    await flushPromises()
    expect(label(w, 'import-message')).toBe('500 mots ajoutés · 20 paires non ajoutées, la liste est pleine')
    expect(stored()[0]!.words.at(-1)).toMatchObject({ a: 'mot499', b: 'Wort499' })
  })

  it('finds no pair in text without two columns, and keeps the text to correct it', async () => {
    const list = makeList()
    const w = await open(list.id)
    await w.get('[data-test="import-toggle"]').trigger('click')
    await w.get('[data-test="import-text"]').setValue('chien Hund\nchat Katze')
    await w.get('[data-test="import-add"]').trigger('click')
    expect(label(w, 'import-message')).toContain('Aucune paire trouvée')
    expect((w.get('[data-test="import-text"]').element as HTMLTextAreaElement).value).toBe('chien Hund\nchat Katze')
    expect(stored()[0]!.words).toEqual([])
  })

  describe('importing a file', () => {
    async function choose(w: VueWrapper, file: File) {
      await w.get('[data-test="import-toggle"]').trigger('click')
      const input = w.get('[data-test="import-file"]')
      expect(input.attributes('accept')).toBe('.csv,.tsv,.txt,text/plain,text/csv')
      Object.defineProperty(input.element, 'files', { value: [file], configurable: true })
      await input.trigger('change')
      await vi.waitFor(() => expect(w.find('[data-test="import-message"]').exists()).toBe(true))
      return label(w, 'import-message')
    }

    it.each([
      ['a spreadsheet export with byte-order mark, CRLF and quoted cells', ['\uFEFFFrench;German\r\n"oui; non";"ja; nein"\r\n"l""eau";Wasser\r\n'], '2 mots ajoutés', ['oui; non', 'l"eau']],
      ['a tab-separated file with a line of one cell', ['chien\tHund\nchat\tKatze\nfin'], '2 mots ajoutés · 1 ligne ignorée', ['chien', 'chat']],
      ['a file in another encoding', [new Uint8Array([0x65, 0x74, 0xe9, 0x3b, 0x53, 0x6f, 0x6d, 0x6d, 0x65, 0x72])], 'Ce fichier n’est pas du texte en UTF-8. Enregistrez-le au format «\u202fCSV UTF-8\u202f» puis réessayez.', []],
      ['a file over one million bytes', [new Uint8Array(1_000_001).fill(0x61)], 'Ce fichier est trop gros (1\u00a0Mo au plus).', []],
    ] as const)('%s', async (_, parts, message, added) => {
      const list = makeList()
      const w = await open(list.id)
      expect(await choose(w, new File(parts as unknown as BlobPart[], 'mots.csv', { type: 'text/csv' }))).toBe(message)
      expect(stored()[0]!.words.map((entry) => entry.a)).toEqual(added)
    })
  })

  it('switches tabs with their counts and limits, clearing the import message, the confirmation and the add form', async () => {
    const list = makeList('Mix', 'fr', 'de', [{ a: 'chien', b: 'Hund' }], [{ a: 'Il pleut.', b: 'Es regnet.' }, { a: 'Bonjour.', b: 'Hallo.' }])
    const w = await open(list.id)
    expect(w.get('[data-test="tab-words"]').text()).toContain('1')
    expect(w.get('[data-test="tab-sentences"]').text()).toContain('2')
    await w.get('[data-test="import-toggle"]').trigger('click')
    await w.get('[data-test="import-text"]').setValue('nuit;Nacht')
    await w.get('[data-test="import-add"]').trigger('click')
    await w.get('[data-test="clear"]').trigger('click')
    expect(label(w, 'clear')).toBe('Confirmer\u202f? Tout sera effacé')
    await w.get('[data-test="add-a"]').setValue('à moitié')

    await w.get('[data-test="tab-sentences"]').trigger('click')
    expect(w.find('[data-test="import-message"]').exists()).toBe(false)
    expect(label(w, 'clear')).toBe('Vider les phrases')
    expect((w.get('[data-test="add-a"]').element as HTMLInputElement).value).toBe('')
    expect(w.get('[data-test="add-a"]').attributes('placeholder')).toBe('Phrase')
    expect(w.get('[data-test="add-a"]').attributes('maxlength')).toBe('200')
    expect(label(w, 'fill')).toBe('2 / 300')
    expect(rowsOf(w).map(([a]) => a)).toEqual(['Il pleut.', 'Bonjour.'])
  })

  it('empties a kind at the second click within four seconds', async () => {
    const list = makeList('Mix', 'fr', 'de', [{ a: 'chien', b: 'Hund' }], [{ a: 'Il pleut.', b: 'Es regnet.' }])
    const w = await open(list.id)
    await w.get('[data-test="clear"]').trigger('click')
    vi.advanceTimersByTime(4000)
    await flushPromises()
    expect(label(w, 'clear')).toBe('Vider les mots')
    await w.get('[data-test="clear"]').trigger('click')
    await w.get('[data-test="clear"]').trigger('click')
    await flushPromises()
    expect(stored()[0]!.words).toEqual([])
    expect(stored()[0]!.sentences).toHaveLength(1)
    expect(isDisabled(w.get('[data-test="clear"]'))).toBe(true)
    expect(isDisabled(w.get('[data-test="copy"]'))).toBe(true)
    expect(isDisabled(w.get('[data-test="export"]'))).toBe(true)
  })

  describe('copying', () => {
    const pairs = [{ a: 'x;y', b: 'z' }, { a: 'chat', b: 'Katze' }]

    it('puts the CSV of the kind on the clipboard and says so for two seconds', async () => {
      const writeText = vi.fn(async () => {})
      vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText } })
      const w = await open(makeList('Copie', 'fr', 'de', pairs).id)
      await w.get('[data-test="copy"]').trigger('click')
      await flushPromises()
      expect(writeText).toHaveBeenCalledWith('"x;y";z\nchat;Katze')
      expect(label(w, 'copy')).toBe('Copié\u202f!')
      vi.advanceTimersByTime(2000)
      await flushPromises()
      expect(label(w, 'copy')).toBe('Copier')
    })

    it.each([
      [true, 'Copié\u202f!'],
      [false, 'Copie impossible'],
    ])('falls back to the copy command when the clipboard refuses (copy command works: %s)', async (works, shown) => {
      vi.stubGlobal('navigator', { ...navigator, clipboard: { writeText: async () => Promise.reject(new Error('denied')) } })
      let copied = ''
      const execCommand = vi.fn((command: string) => {
        copied = (document.activeElement as HTMLTextAreaElement | null)?.value ?? ''
        return command === 'copy' && works
      })
      Object.defineProperty(document, 'execCommand', { value: execCommand, configurable: true })
      const w = await open(makeList('Copie', 'fr', 'de', pairs).id)
      await w.get('[data-test="copy"]').trigger('click')
      await flushPromises()
      expect(execCommand).toHaveBeenCalledWith('copy')
      expect(copied).toBe('"x;y";z\nchat;Katze')
      expect(document.querySelectorAll('textarea')).toHaveLength(0)
      expect(label(w, 'copy')).toBe(shown)
    })
  })

  describe('exporting', () => {
    const words = [{ a: 'été', b: 'Sommer' }, { a: 'il dit "oui"', b: 'er sagt "ja"' }]

    it('offers a download in a browser, named after the list and the kind', async () => {
      const blobs: Blob[] = []
      vi.stubGlobal('URL', Object.assign(Object.create(URL), { createObjectURL: (blob: Blob) => (blobs.push(blob), 'blob:export'), revokeObjectURL: vi.fn() }))
      const clicked: { download: string; href: string }[] = []
      const click = vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
        clicked.push({ download: this.download, href: this.getAttribute('href')! })
      })
      const w = await open(makeList('Voyage: été/2024', 'fr', 'de', words).id)
      await w.get('[data-test="export"]').trigger('click')
      await flushPromises()
      expect(clicked).toEqual([{ download: 'Voyage-été-2024-mots.csv', href: 'blob:export' }])
      expect(blobs[0]!.type).toBe('text/csv;charset=utf-8')
      expect(await blobs[0]!.text()).toBe('été;Sommer\n"il dit ""oui""";"er sagt ""ja"""')
      expect(label(w, 'export')).toBe('Fichier enregistré\u202f!')
      vi.advanceTimersByTime(2500)
      await flushPromises()
      expect(label(w, 'export')).toBe('Exporter en CSV')
      click.mockRestore()
    })

    // The desktop host, as the page sees it: its bridge object and its command address.
    function fakeHost(answers: { chosen: string | null; writeFails?: boolean }) {
      window.__TALVINO_HOST__ = { channels: {}, listeners: {}, nextChannel: 1, event() {}, channel() {} }
      const calls: { command: string; args: unknown }[] = []
      vi.stubGlobal('fetch', async (url: string, init: { body: string }) => {
        const command = decodeURIComponent(url.replace('ipc://localhost/', ''))
        calls.push({ command, args: JSON.parse(init.body) })
        if (command === 'plugin:dialog|save') return new Response(JSON.stringify(answers.chosen), { headers: { 'Content-Type': 'application/json' } })
        if (command === 'plugin:fs|write_text_file' && answers.writeFails) return new Response('disk: No space left on device', { status: 500 })
        return new Response('null', { headers: { 'Content-Type': 'application/json' } })
      })
      return calls
    }

    it('asks the host where to save, with the CSV filter, and writes the chosen file', async () => {
      const calls = fakeHost({ chosen: '/home/léa/Documents/voyage.csv' })
      const w = await open(makeList('Voyage: été/2024', 'fr', 'de', [], words).id)
      await w.get('[data-test="tab-sentences"]').trigger('click')
      await w.get('[data-test="export"]').trigger('click')
      await flushPromises()
      expect(calls).toEqual([
        { command: 'plugin:dialog|save', args: { options: { title: 'Exporter en CSV', defaultPath: 'Voyage-été-2024-phrases.csv', filters: [{ name: 'CSV', extensions: ['csv'] }] } } },
        { command: 'plugin:fs|write_text_file', args: { path: '/home/léa/Documents/voyage.csv', contents: 'été;Sommer\n"il dit ""oui""";"er sagt ""ja"""' } } ,
      ])
      expect(label(w, 'export')).toBe('Fichier enregistré\u202f!')
    })

    it('writes nothing and says nothing when the learner cancels the dialog', async () => {
      const calls = fakeHost({ chosen: null })
      const w = await open(makeList('Voyage', 'fr', 'de', words).id)
      await w.get('[data-test="export"]').trigger('click')
      await flushPromises()
      expect(calls.map((call) => call.command)).toEqual(['plugin:dialog|save'])
      expect(label(w, 'export')).toBe('Exporter en CSV')
    })

    it('says the export failed when the file cannot be written, and leaves the list as it was', async () => {
      const error = vi.spyOn(console, 'error').mockImplementation(() => {})
      fakeHost({ chosen: '/media/full/voyage.csv', writeFails: true })
      const list = makeList('Voyage', 'fr', 'de', words)
      await flushPromises()
      const before = localStorage.getItem('talvino.lists')
      const w = await open(list.id)
      await w.get('[data-test="export"]').trigger('click')
      await flushPromises()
      expect(label(w, 'export')).toBe('L’export a échoué')
      expect(error).toHaveBeenCalled()
      expect(localStorage.getItem('talvino.lists')).toBe(before)
      vi.advanceTimersByTime(2500)
      await flushPromises()
      expect(label(w, 'export')).toBe('Exporter en CSV')
      error.mockRestore()
    })
  })
})
