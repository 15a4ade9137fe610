// What the resource client exchanges with its two backends: the native host's commands and the
// web build's own downloads into the browser's cache.

/** One offered resource, as the publisher's catalogue describes it. */
export interface CatalogEntry {
  version: number
  size: number
  sha256: string
  url: string
  minAppVersion?: string | null
}

/** What is known of an installed resource. */
export interface InstalledRecord {
  version: number
  sha256: string
}

/** The state of a running download. */
export interface DownloadProgress {
  downloaded: number
  total: number
}

export type Catalog = Record<string, CatalogEntry>
export type InstalledMap = Record<string, InstalledRecord>

export interface ResourceBackend {
  /** The installed records by key. */
  installed(): Promise<InstalledMap>
  /** The offered resources by key; rejects when the server cannot be reached. */
  catalog(): Promise<Catalog>
  /** Downloads and installs one resource; rejects with the failure's text. */
  download(key: string, entry: CatalogEntry, onProgress: (progress: DownloadProgress) => void): Promise<void>
  /** The installed file's bytes, or null. */
  read(key: string): Promise<Uint8Array | null>
}

/** The speech-recognition model, the one resource that is not a voice pack. */
export const MODEL_KEY = 'whisper/ggml-small.bin'
