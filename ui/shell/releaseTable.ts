// What each release of the interface added. An entry offers its items from its version on;
// the screens and the content hide whatever the running release does not offer yet.

export interface ReleaseEntry {
  version: string
  langs?: string[]
  levels?: string[]
  games?: string[]
  grammar?: string[]
  features?: string[]
  themes?: string[]
}

export const RELEASES: readonly ReleaseEntry[] = [
  { version: '1.0.0', langs: ['fr', 'en'], levels: ['A1'], games: ['cartes', 'liens', 'traduction', 'ecoute'] },
  { version: '1.1.0', levels: ['A2'], games: ['dictee'], features: ['compte'] },
  { version: '1.2.0', langs: ['it'] },
  {
    version: '1.3.0',
    langs: ['nl'],
    games: ['memoire'],
    grammar: ['articles', 'pluriel'],
    features: ['grammaire', 'voixMasculine'],
  },
  { version: '1.4.0', langs: ['es'] },
  { version: '1.5.0', levels: ['B1'], features: ['listes'] },
  { version: '1.6.0', langs: ['de'] },
  { version: '1.7.0', features: ['production'] },
  { version: '1.8.0', grammar: ['conjugaison', 'passe', 'negation', 'comparatifs'] },
  { version: '1.9.0', levels: ['B2'] },
  { version: '1.10.0', features: ['niveau', 'parcours'] },
  { version: '1.11.0', levels: ['C1'] },
  { version: '1.12.0', features: ['verbes'] },
  { version: '2.0.0', langs: ['ru'] },
  {
    version: '2.1.0',
    grammar: ['futur', 'pronoms', 'possessifs', 'prepositions', 'imperatif', 'ordre'],
    themes: [
      'presenter', 'objets', 'positions', 'heure', 'repas', 'politesse', 'classe', 'telephone',
      'rendezvous', 'vacances', 'montagne', 'shopping', 'poste', 'cinema', 'internet', 'fetes',
      'animaux2', 'loisirs2', 'saveurs', 'deco', 'quartier', 'gestes', 'frequence', 'pharmacie',
      'enfance', 'logement', 'embauche', 'aeroport', 'gare', 'medecin', 'alimentation', 'amitie',
      'viefamille', 'etudes', 'reclamations', 'budget', 'securite', 'administration', 'garage',
      'compagnie', 'recit', 'projets', 'souvenirs', 'benevolat', 'emploi', 'psychologie',
      'innovation', 'energie', 'tourisme', 'urbanisme', 'education', 'migration', 'publicite',
      'bourse', 'delits', 'histoire', 'espace', 'geographie', 'gastronomie', 'negociation',
      'agriculture', 'santepublique', 'design', 'communication', 'idiomes', 'rhetorique',
      'ethique', 'journalisme', 'methodescience', 'droit', 'macroeco', 'diplomatie', 'transition',
      'recherchemed', 'leadership', 'registres', 'ecriture', 'critique', 'penseecritique',
      'sporthaut', 'musique', 'civilisations',
    ],
  },
  { version: '2.3.0', games: ['orthographe'] },
]

/** The release this interface is, when its host page names none. */
export const BUILT_IN_RELEASE = '2.3.4'
