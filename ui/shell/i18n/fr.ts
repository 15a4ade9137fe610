// French: the reference dictionary of the interface and the fallback of every other language.
// Every other dictionary has exactly these keys. Register: "vous".
// A narrow no-break space (\u202f) precedes "!", "?", ":" and ";", so that a mark never wraps
// onto a line of its own.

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
  'common.perfect': 'Parfait\u202f!',
  'common.almost': 'Presque\u202f!',
  'common.wrong': 'Pas tout à fait…',
  'common.accents': 'Correct — attention aux accents\u202f!',
  'common.words': '{n} {n|mot|mots}',
  'common.sentences': '{n} {n|phrase|phrases}',
  'common.days': '{n} {n|jour|jours}',
  'common.unknown': 'Inconnu',
  'common.by': "par l'équipe Talvino",

  // #region nav
  'nav.home': 'Accueil',
  'nav.cards': 'Cartes mémoire',
  'nav.links': 'Associer',
  'nav.sentences': 'Phrases',
  'nav.listen': 'Écoute',
  'nav.dictation': 'Dictée',
  'nav.spelling': 'Orthographe',
  'nav.memory': 'Mémoire',
  'nav.grammar': 'Grammaire',
  'nav.speaking': 'Prononciation',
  'nav.lists': 'Mes listes',
  'nav.progress': 'Progression',
  'nav.settings': 'Réglages',
  'nav.verbs': 'Verbes irréguliers',
  'nav.account': 'Mon compte',
  'nav.menu': 'Menu',
  // #endregion nav

  // #region header
  'header.speak': 'Je parle',
  'header.learn': "J'apprends",
  'header.myLang': 'Ma langue',
  'header.targetLang': 'Langue apprise',
  'header.swap': 'Inverser les langues',
  'header.streak': 'Série de jours',
  'header.xp': "Points d'expérience",
  'header.level': 'Niveau {n}',
  // #endregion header

  // #region home
  'home.night': "Salut, l'oiseau de nuit",
  'home.morning': 'Bonjour',
  'home.evening': 'Bonsoir',
  'home.ready': "On s'y met\u202f?",
  'home.subtitle': 'Quelques minutes par jour suffisent pour progresser.',
  'home.reviewDue': 'Réviser {n} {n|mot|mots}',
  'home.reviewCards': 'Réviser avec les cartes',
  'home.listen': "S'entraîner à l'écoute",
  'home.path.title': 'Votre parcours · {done} / {total} thèmes',
  'home.path.next': 'Prochaine étape',
  'home.path.finished': 'Bravo, vous avez terminé tout le parcours\u202f!',
  'home.path.levelTest': 'Déjà des bases\u202f? Passez le test de niveau',
  'home.path.continue': 'Continuer',
  'home.goal.title': 'Objectif du jour',
  'home.goal.progress': '{xp} / {goal} XP',
  'home.goal.reached': 'Objectif atteint\u202f!',
  'home.streak.title': 'Série',
  'home.streak.unit': '{n|jour|jours}',
  'home.streak.hint': 'Jouez chaque jour pour entretenir votre série.',
  'home.level.title': 'Niveau {n}',
  'home.level.toNext': '{xp} / 100 XP vers le niveau suivant',
  'home.games': 'Tous les jeux',
  // #endregion home

  // #region splash
  'splash.tagline': 'Apprendre les langues en jouant',
  // #endregion splash

  // #region legal
  'legal.title': 'Informations légales',
  'legal.back': 'Retour',
  'legal.close': 'Fermer',
  // #endregion legal

  // --- game ---
  'game.cartes.name': 'Cartes',
  'game.cartes.skill': 'Mémoriser',
  'game.cartes.desc': 'Retournez les cartes et révisez avec la répétition espacée.',
  'game.liens.name': 'Jeu de liens',
  'game.liens.skill': 'Associer',
  'game.liens.desc': 'Reliez chaque mot à sa traduction.',
  'game.traduction.name': 'Phrases à traduire',
  'game.traduction.skill': 'Construire',
  'game.traduction.desc': 'Assemblez ou tapez la traduction de phrases complètes.',
  'game.ecoute.name': 'Écoute',
  'game.ecoute.skill': 'Comprendre',
  'game.ecoute.desc': 'Écoutez un mot puis trouvez sa signification.',
  'game.dictee.name': 'Dictée',
  'game.dictee.skill': 'Écrire',
  'game.dictee.desc': 'Écoutez une phrase et écrivez-la sans faute.',
  'game.orthographe.name': 'Orthographe',
  'game.orthographe.skill': 'Orthographier',
  'game.orthographe.desc': 'Lisez un mot dans votre langue et écrivez-le sans faute dans la langue apprise.',
  'game.memoire.name': 'Mémoire',
  'game.memoire.skill': 'Retrouver',
  'game.memoire.desc': 'Retrouvez les paires mot / traduction en un minimum de coups.',
  'game.grammaire.name': 'Grammaire',
  'game.production.name': 'Production orale',
  // --- end game ---

  // --- shell ---
  'shell.great': 'Extraordinaire\u202f!',
  'shell.good': 'Très bien joué\u202f!',
  'shell.start': 'Bon début, continuez\u202f!',
  'shell.courage': 'Courage, ça viendra\u202f!',
  'shell.rightAnswers': 'réponses justes ({pct} %)',
  'shell.progress': 'Progression de la partie',
  // --- end shell ---

  // --- picker ---
  'picker.themes': '{n} {n|thème|thèmes}',
  'picker.default': 'Choisir un thème',
  // --- end picker ---

  // --- cat ---
  'cat.Les essentiels': 'Les essentiels',
  'cat.Les personnes': 'Les personnes',
  'cat.La vie quotidienne': 'La vie quotidienne',
  'cat.Voyager et sortir': 'Voyager et sortir',
  'cat.Niveau C1': 'Niveau C1',
  'cat.La nature': 'La nature',
  'cat.Communiquer': 'Communiquer',
  'cat.Niveau B2': 'Niveau B2',
  'cat.Mes listes': 'Mes listes',
  'cat.Règles': 'Règles',
  // --- end cat ---

  // --- cards ---
  'cards.previous': 'Carte précédente',
  'cards.reverse': 'Inverser le sens des cartes',
  'cards.clickFlip': 'Cliquez pour retourner',
  'cards.spaceFlip': 'Espace pour retourner la carte',
  'cards.again': 'À revoir',
  'cards.knew': 'Je le savais',
  'cards.dueBanner': '🔁 Révision du jour\u202f: {n} {n|mot dû|mots dus}, tous thèmes confondus.',
  'cards.backToTheme': 'Revenir à un thème',
  'cards.reviewBanner': '🔁 {n} {n|carte à revoir|cartes à revoir} dans ce thème, dans un ordre aléatoire.',
  'cards.wholeTheme': 'Tout le thème',
  'cards.nothingDue': 'Rien à réviser pour le moment\u202f: vous êtes à jour\u202f!',
  // --- end cards ---

  // --- speech: resources and voices ---
  'res.size': '{size} Mo',
  'res.error': "Téléchargement impossible\u202f: vérifiez votre connexion internet puis réessayez. Il reprendra là où il s'est arrêté.",
  'res.offline': 'Impossible de joindre le serveur de Talvino\u202f: vérifiez votre connexion internet.',
  'res.retry': 'Réessayer',
  'set.voiceFallback': 'Voix intégrée introuvable\u202f: voix du système utilisée ({name})',
  'set.voiceMissing': 'Voix pas encore téléchargée',
  // --- end speech ---
}

export default fr

/** The keys of the interface part of every dictionary. */
export type InterfaceKey = keyof typeof fr
