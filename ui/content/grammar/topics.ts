// The grammar topics, in the order the game lists them, with the release that introduced each.
// French names and descriptions are the reference; the screens show "gram.topic.<id>.name" and
// ".desc" in the interface language instead.

export interface GrammarTopic {
  id: string
  name: string
  icon: string
  description: string
}

export interface GrammarTopicRow extends GrammarTopic {
  /** Release whose grammar list introduced the topic. */
  release: string
}

export const GRAMMAR_TOPIC_ROWS: readonly GrammarTopicRow[] = [
  { id: 'articles', icon: '🔤', name: 'Articles', description: 'Le bon article devant chaque mot', release: '1.3.0' },
  { id: 'pluriel', icon: '👥', name: 'Pluriel', description: 'Un mot, plusieurs', release: '1.3.0' },
  { id: 'conjugaison', icon: '🔁', name: 'Conjugaison', description: 'Les verbes au présent', release: '1.8.0' },
  { id: 'negation', icon: '🚫', name: 'Négation', description: 'Transformer une phrase en négative', release: '1.8.0' },
  { id: 'passe', icon: '⏪', name: 'Passé', description: "Raconter ce qui s'est passé", release: '1.8.0' },
  { id: 'comparatifs', icon: '⚖️', name: 'Comparatifs', description: 'Plus, moins, aussi… que', release: '1.8.0' },
  { id: 'futur', icon: '⏩', name: 'Futur', description: 'Parler de ce qui va arriver', release: '2.1.0' },
  { id: 'pronoms', icon: '👉', name: 'Pronoms', description: 'Le, la, lui, leur… à la bonne place', release: '2.1.0' },
  { id: 'possessifs', icon: '🎒', name: 'Possessifs', description: 'Mon, ton, son… et leurs accords', release: '2.1.0' },
  { id: 'prepositions', icon: '📍', name: 'Prépositions', description: 'À, en, chez, depuis…', release: '2.1.0' },
  { id: 'imperatif', icon: '📢', name: 'Impératif', description: 'Donner un ordre ou un conseil', release: '2.1.0' },
  { id: 'ordre', icon: '🧩', name: 'Ordre des mots', description: 'Construire une phrase correcte', release: '2.1.0' },
]

export type GrammarTopicId =
  | 'articles' | 'pluriel' | 'conjugaison' | 'negation' | 'passe' | 'comparatifs'
  | 'futur' | 'pronoms' | 'possessifs' | 'prepositions' | 'imperatif' | 'ordre'

/** The release from which the extended exercise set (new topics, extra past and comparatives) is offered. */
export const EXTENDED_RELEASE = '2.1.0'
