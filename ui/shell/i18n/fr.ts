// French: the reference dictionary of the interface and the fallback of every other language.
// Every other dictionary has exactly these keys. Register: "vous".

const fr = {
  'lang.fr': 'Français',
  'lang.en': 'Anglais',
  'lang.it': 'Italien',
  'lang.es': 'Espagnol',
  'lang.de': 'Allemand',
  'lang.ru': 'Russe',
  'lang.nl': 'Néerlandais',

  'langMid.fr': 'français',
  'langMid.en': 'anglais',
  'langMid.it': 'italien',
  'langMid.es': 'espagnol',
  'langMid.de': 'allemand',
  'langMid.ru': 'russe',
  'langMid.nl': 'néerlandais',

  'common.back': 'Retour',
  'common.backHome': "Retour à l'accueil",
  'common.next': 'Suivant',
  'common.replay': 'Rejouer',
  'common.home': 'Accueil',
  'common.listen': 'Écouter',
  'common.listenSlow': 'Écouter lentement',
  'common.check': 'Vérifier',
  'common.cancel': 'Annuler',
  'common.confirm': 'Confirmer',
  'common.delete': 'Supprimer',
  'common.perfect': 'Parfait !',
  'common.almost': 'Presque !',
  'common.wrong': 'Pas tout à fait…',
  'common.accents': 'Correct — attention aux accents !',
  'common.words': '{n} {n|mot|mots}',
  'common.sentences': '{n} {n|phrase|phrases}',
  'common.days': '{n} {n|jour|jours}',
  'common.unknown': 'Inconnu',
  'common.by': "par l'équipe Talvino",
}

export default fr

/** The keys of the interface part of every dictionary. */
export type InterfaceKey = keyof typeof fr
