// Resources inside the native host: the host downloads, verifies and registers the files; we
// only call its four commands.

import { Channel, invoke } from '../shell/host'
import type { Catalog, CatalogEntry, DownloadProgress, InstalledMap, ResourceBackend } from './resourceTypes'

export function nativeResourceBackend(): ResourceBackend {
  return {
    installed: () => invoke<InstalledMap>('resources_installed'),
    catalog: () => invoke<Catalog>('resources_catalog'),

    async download(key: string, entry: CatalogEntry, onProgress: (progress: DownloadProgress) => void): Promise<void> {
      const channel = new Channel<DownloadProgress>(onProgress)
      try {
        await invoke('download_resource', { key, entry, onProgress: channel })
      } finally {
        channel.close()
      }
    },

    async read(key: string): Promise<Uint8Array | null> {
      try {
        return await invoke<Uint8Array>('read_resource', { key })
      } catch {
        return null
      }
    },
  }
}
