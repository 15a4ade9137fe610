// What the list editor asks of the platform: saving an export where the learner chooses, putting
// text on the clipboard and reading a chosen file. Inside the desktop program the save goes
// through the host's save dialog and its text-file writing (the page cannot name a path by
// itself); in a browser the text is offered as a download.

import { invoke, isNativeHost } from '../shell/host'
import { t } from '../shell/locale'
import { decodeImportFile, MAX_IMPORT_BYTES, type DecodedFile } from './listCsv'

export type SaveOutcome = 'saved' | 'cancelled' | 'error'

export const CSV_TYPE = 'text/csv;charset=utf-8'

/** Asks where to save `text` under the proposed `fileName`, and writes it there. */
export async function saveCsvFile(fileName: string, text: string): Promise<SaveOutcome> {
  if (!isNativeHost()) return downloadText(fileName, text)
  try {
    const path = await invoke<string | null>('plugin:dialog|save', {
      options: { title: t('list.exportCsv'), defaultPath: fileName, filters: [{ name: 'CSV', extensions: ['csv'] }] },
    })
    if (typeof path !== 'string' || path === '') return 'cancelled'
    await invoke('plugin:fs|write_text_file', { path, contents: text })
    return 'saved'
  } catch (error) {
    console.error('list export:', error)
    return 'error'
  }
}

function downloadText(fileName: string, text: string): SaveOutcome {
  try {
    const url = URL.createObjectURL(new Blob([text], { type: CSV_TYPE }))
    const link = document.createElement('a')
    link.href = url
    link.download = fileName
    link.style.display = 'none'
    document.body.append(link)
    link.click()
    link.remove()
    // The browser has taken the address when the click returns; let it go a little later.
    setTimeout(() => URL.revokeObjectURL(url), 10_000)
    return 'saved'
  } catch (error) {
    console.error('list export:', error)
    return 'error'
  }
}

/**
 * Puts `text` on the clipboard; where the page may not write it directly (an older web view, a
 * page without permission), through a hidden text area and the copy command.
 */
export async function copyText(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text)
    return true
  } catch {
    // Falls back below.
  }
  const area = document.createElement('textarea')
  area.value = text
  area.setAttribute('readonly', '')
  area.style.position = 'fixed'
  area.style.opacity = '0'
  const focused = document.activeElement as HTMLElement | null
  document.body.append(area)
  area.focus()
  area.select()
  let copied: boolean
  try {
    copied = document.execCommand('copy')
  } catch {
    copied = false
  } finally {
    area.remove()
    focused?.focus?.()
  }
  return copied
}

/** The text of a chosen file, refused when too big or not text; a file too big is not read. */
export async function readImportFile(file: Blob): Promise<DecodedFile> {
  if (file.size > MAX_IMPORT_BYTES) return { ok: false, reason: 'tooBig' }
  try {
    return decodeImportFile(new Uint8Array(await file.arrayBuffer()))
  } catch {
    return { ok: false, reason: 'notText' }
  }
}
