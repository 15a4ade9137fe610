// French: the reference version of the legal documents, the one that prevails. A narrow no-break
// space (U+202F) precedes every "!", "?", ":" and ";", so that a mark never wraps on its own.

import type { LegalDocSet } from './types'

const fr: LegalDocSet = {
  intro:
    "Qui édite Talvino, les règles du jeu, ce que deviennent vos données, la place de l'intelligence artificielle et les logiciels sur lesquels l'application repose : tout est ici, en clair.",
  prevailNote: '',
  updatedLabel: 'Mise à jour :',
  docs: {
    mentions: {
      name: 'Mentions légales',
      sections: [
        {
          id: 'editeur',
          title: 'Éditeur',
          html: `<p>Talvino est édité par <strong>Merandix</strong>, petit éditeur indépendant de logiciels éducatifs.</p>
<p>Contact : <a href="mailto:contact@talvino.app">contact@talvino.app</a><br>Site web : <a href="https://talvino.app">talvino.app</a></p>
<p>Directeur de la publication : le représentant légal de Merandix.</p>`,
        },
        {
          id: 'hebergement',
          title: 'Hébergement',
          html: `<p>L'application de bureau fonctionne sur votre ordinateur. Les services en ligne qu'elle utilise (compte, synchronisation, téléchargement des voix et du modèle de reconnaissance vocale, mises à jour, statistiques d'usage et avis) sont exploités par Merandix sur des serveurs loués à un hébergeur professionnel. Ses coordonnées sont communiquées sur simple demande à l'adresse ci-dessus.</p>`,
        },
        {
          id: 'propriete',
          title: 'Propriété intellectuelle',
          html: `<p>Le nom Talvino, la mascotte, le logo, les textes de l'interface et les contenus pédagogiques (mots, phrases, thèmes, exercices de grammaire) appartiennent à Merandix. Vous pouvez les utiliser librement pour apprendre, dans l'application ; toute reproduction ou diffusion en dehors de celle-ci demande notre accord écrit.</p>
<p>Les composants logiciels et les polices de caractères de tiers restent soumis à leurs propres licences, listées dans le document « Licences ».</p>`,
        },
        {
          id: 'signalement',
          title: 'Signaler une erreur ou un contenu',
          html: `<p>Une traduction vous semble fausse, une phrase maladroite ou un contenu inapproprié ? Écrivez-nous à <a href="mailto:contact@talvino.app">contact@talvino.app</a> en indiquant le thème et la langue concernés. Nous corrigeons dans la version suivante.</p>`,
        },
      ],
    },
    cgu: {
      name: "Conditions d'utilisation",
      sections: [
        {
          id: 'objet',
          title: 'Objet',
          html: `<p>Ces conditions règlent l'utilisation de l'application Talvino, sur ordinateur comme sur le web, et des services en ligne qui l'accompagnent. En utilisant Talvino, vous les acceptez. Lors de la création d'un compte, vous acceptez expressément la version en vigueur, datée du 22 octobre 2026.</p>`,
        },
        {
          id: 'service',
          title: 'Le service',
          html: `<p>Talvino vous aide à apprendre le vocabulaire et les phrases de sept langues par des jeux, des révisions espacées, des exercices d'écoute et de prononciation. L'application s'utilise sans compte : vos progrès restent alors sur votre ordinateur. Un compte, facultatif, permet de retrouver vos progrès, vos réglages et vos listes sur un autre appareil.</p>
<p>Talvino est un outil d'entraînement. Il ne délivre ni diplôme ni certification, et le niveau conseillé par le test de niveau est une indication, pas une évaluation officielle.</p>`,
        },
        {
          id: 'compte',
          title: 'Votre compte',
          html: `<ul><li>Le compte est personnel : une adresse e-mail valide que vous consultez, un mot de passe que vous gardez pour vous.</li>
<li>Vous êtes responsable de ce qui est fait avec votre compte ; prévenez-nous si vous pensez qu'il a été utilisé par quelqu'un d'autre.</li>
<li>Vous pouvez supprimer votre compte à tout moment depuis l'écran « Mon compte » : les données qu'il contient sur nos serveurs sont alors effacées. Les progrès enregistrés sur votre ordinateur y restent.</li></ul>`,
        },
        {
          id: 'usage',
          title: 'Bon usage',
          html: `<p>Vous vous engagez à utiliser Talvino pour apprendre, de façon personnelle et loyale : pas d'accès automatisé massif à nos services, pas de tentative de contourner leur sécurité, pas de contenu illicite ou injurieux dans vos listes ou vos avis. Les avis que vous choisissez de rendre publics peuvent être publiés avec votre prénom ; nous pouvons refuser ou retirer un avis contraire à ces règles.</p>`,
        },
        {
          id: 'contenus',
          title: 'Contenus et disponibilité',
          html: `<p>Nous soignons nos contenus, mais une erreur de traduction ou d'accent peut subsister : signalez-la, nous la corrigerons. Les services en ligne peuvent être interrompus pour maintenance ou en cas de panne ; l'application continue alors de fonctionner sur votre ordinateur, sans synchronisation. Les mises à jour sont vérifiées par une signature numérique avant d'être installées, et ne sont installées que si vous le demandez.</p>`,
        },
        {
          id: 'responsabilite',
          title: 'Responsabilité',
          html: `<p>Merandix répond des dommages directs causés par une faute de sa part, dans les limites prévues par la loi. Nous ne pouvons pas garantir un apprentissage ni un résultat à un examen. Rien dans ces conditions ne limite les droits que vous tenez de la loi en tant que consommateur.</p>`,
        },
        {
          id: 'modifications',
          title: 'Modifications et droit applicable',
          html: `<p>Nous pouvons faire évoluer ces conditions ; une nouvelle version est datée et signalée dans l'application. Ces conditions sont soumises au droit français. En cas de litige, écrivez-nous d'abord : la plupart des problèmes se règlent ainsi. Vous pouvez aussi recourir gratuitement à un médiateur de la consommation ou saisir le tribunal compétent.</p>`,
        },
      ],
    },
    privacy: {
      name: 'Politique de confidentialité',
      sections: [
        {
          id: 'principe',
          title: "L'essentiel",
          html: `<ul><li>Sans compte, vos progrès, vos réglages et vos listes restent sur votre ordinateur.</li>
<li>La reconnaissance vocale de l'application de bureau fonctionne entièrement sur votre ordinateur : votre voix n'est jamais envoyée.</li>
<li>Les statistiques d'usage ne sont collectées que si vous les acceptez, et vous pouvez retirer votre accord à tout moment.</li>
<li>Pas de publicité, pas de traceur publicitaire, pas de revente de données.</li></ul>`,
        },
        {
          id: 'responsable',
          title: 'Responsable du traitement',
          html: `<p>Merandix, éditeur de Talvino. Pour toute question sur vos données : <a href="mailto:contact@talvino.app">contact@talvino.app</a>.</p>`,
        },
        {
          id: 'local',
          title: 'Sur votre ordinateur',
          html: `<p>Talvino enregistre sur votre ordinateur vos réglages (langues, sons, vitesse de la voix, objectif du jour, rappel), vos progrès (points, série, révisions de chaque mot, parties jouées, badges), vos listes personnelles et le résultat du test de niveau. Ces données ne quittent votre ordinateur que si vous vous connectez à un compte. Les voix et le modèle de reconnaissance vocale que vous téléchargez sont aussi rangés sur votre ordinateur.</p>`,
        },
        {
          id: 'compte',
          title: 'Compte et synchronisation',
          html: `<p>Si vous créez un compte, nous conservons :</p>
<ul><li>votre adresse e-mail, votre mot de passe sous forme d'empreinte (nous ne pouvons pas le relire), la version des conditions acceptées, la date de création du compte, votre langue d'interface et votre choix de recevoir ou non nos e-mails de suivi ;</li>
<li>pour chaque appareil connecté, une session : une empreinte de son jeton de connexion, sa date d'ouverture et celle de sa dernière utilisation ; une session inutilisée pendant 90 jours expire ;</li>
<li>une copie de vos réglages, de vos progrès, de vos listes, de votre entraînement aux verbes, du résultat du test de niveau et de votre réponse à la demande d'avis, pour les synchroniser entre vos appareils (votre choix sur les statistiques d'usage n'en fait pas partie) ;</li>
<li>quand vous demandez un nouveau mot de passe, une empreinte du lien de réinitialisation, valable une heure.</li></ul>
<p>Pour freiner les tentatives de deviner un mot de passe, le serveur compte aussi, sur une courte période, les essais de connexion, d'inscription, de réinitialisation et de suppression de compte faits depuis chaque adresse réseau et pour chaque adresse e-mail.</p>
<p>Ces données servent uniquement à faire fonctionner votre compte et sont conservées tant qu'il existe. Quand vous supprimez le compte depuis l'écran du compte, le compte, ses sessions, ses liens de réinitialisation et la copie synchronisée sont effacés aussitôt ; ce qui est enregistré sur vos appareils y reste. Les statistiques d'usage et les avis ne font pas partie du compte : voyez plus bas comment les faire effacer.</p>`,
        },
        {
          id: 'voix',
          title: 'Reconnaissance vocale',
          html: `<p>Dans l'application de bureau, le son du micro est gardé en mémoire le temps d'un enregistrement, transcrit sur votre ordinateur par le modèle Whisper puis oublié. Rien n'est enregistré sur le disque ni envoyé.</p>
<p>Dans la version web, le navigateur ne peut pas faire ce travail : l'enregistrement est envoyé à notre serveur, qui le transcrit et renvoie le texte. Il sert uniquement à cette transcription.</p>`,
        },
        {
          id: 'statistiques',
          title: "Statistiques d'usage",
          html: `<p>Seulement avec votre accord, l'application garde une connexion avec notre serveur tant qu'elle est ouverte et y envoie un signe de vie toutes les 25 secondes. Pour chaque période d'utilisation, le serveur enregistre :</p>
<ul><li>un identifiant de l'appareil : dans l'application de bureau, une empreinte calculée à partir de l'identifiant de votre système, qui ne révèle rien de votre matériel ; sur le site web, un identifiant tiré de votre compte ;</li>
<li>le nom de l'appareil et son système (par exemple Windows, macOS, Linux ou web) ;</li>
<li>l'heure de début, celle du dernier signe de vie et l'heure de fin ;</li>
<li>si vous êtes connecté, le numéro de votre compte et votre adresse e-mail ; sinon, rien qui vous identifie ;</li>
<li>le pays déduit de votre adresse réseau, si l'accord que vous avez donné le prévoit (c'est le cas de celui demandé aujourd'hui). L'adresse sert seulement à trouver le pays à l'ouverture de la connexion : elle n'est jamais enregistrée dans ces statistiques.</li></ul>
<p>Jamais vos réponses, vos progrès ni le contenu de vos listes. Le détail est conservé 90 jours ; ensuite, chaque journée est résumée en totaux anonymes (nombre d'appareils, de sessions et durée d'utilisation par système et par pays) et le détail est supprimé.</p>
<p>Vous pouvez retirer votre accord à tout moment dans les réglages : l'application ferme la connexion et nous demande d'effacer tout le détail enregistré pour cet appareil. Si vous êtes hors ligne, la demande est renvoyée au démarrage suivant. Les totaux anonymes déjà calculés ne se rapportent à aucun appareil et restent.</p>`,
        },
        {
          id: 'avis',
          title: 'Avis',
          html: `<p>Si vous envoyez un avis, nous enregistrons la note, votre commentaire, la date, la langue de l'interface, le système (Mac, Windows, Linux ou web), la version de l'application, l'identifiant de l'appareil et, si vous êtes connecté, votre adresse e-mail pour pouvoir vous répondre (elle n'est jamais publiée).</p>
<p>Un avis de 4 ou 5 étoiles peut être publié sur le site de Talvino si vous le demandez, avec le prénom que vous indiquez. Un avis de 3 étoiles ou moins n'est jamais publié, et aucun prénom n'est gardé avec lui. Les avis sont conservés jusqu'à ce que vous nous demandiez de les effacer. Votre réponse à la demande d'avis (avis envoyé, « Plus tard » ou « Ne plus demander ») reste dans l'application et suit votre compte si vous en avez un.</p>`,
        },
        {
          id: 'techniques',
          title: 'Téléchargements, mises à jour et journaux',
          html: `<p>Pour vérifier les mises à jour et télécharger les voix ou le modèle de reconnaissance, l'application contacte nos serveurs en indiquant sa version et votre système. Comme toute connexion sur Internet, ces échanges font connaître votre adresse réseau à nos serveurs. Elle sert à vous répondre et figure, avec la date et l'adresse de la page demandée, dans le journal technique du serveur, qui sert à la sécurité et au diagnostic des pannes ; nous n'en tirons aucune statistique.</p>`,
        },
        {
          id: 'droits',
          title: 'Vos droits',
          html: `<p>Vous pouvez accéder à vos données, les faire rectifier ou effacer, vous opposer à leur traitement ou en demander une copie (vos listes s'exportent aussi en CSV depuis l'application). Écrivez-nous à <a href="mailto:contact@talvino.app">contact@talvino.app</a> ; nous répondons sous un mois. Vous pouvez aussi adresser une réclamation à la CNIL (<a href="https://www.cnil.fr">cnil.fr</a>).</p>`,
        },
      ],
    },
    ia: {
      name: 'Intelligence artificielle',
      sections: [
        {
          id: 'usage',
          title: 'Où Talvino utilise l’IA',
          html: `<p>Talvino utilise l'intelligence artificielle à un seul endroit : la reconnaissance vocale du jeu de prononciation et de l'épreuve orale du test de niveau. Le modèle Whisper « small », publié en source ouverte, transforme ce que vous dites en texte ; Talvino compare ensuite ce texte à la réponse attendue, mot par mot, avec des règles fixes.</p>`,
        },
        {
          id: 'local',
          title: 'Sur votre ordinateur',
          html: `<p>Dans l'application de bureau, le modèle est téléchargé une fois puis fonctionne sur votre ordinateur, sans connexion. Votre voix ne sert pas à entraîner de modèle, ni chez nous ni ailleurs. Dans la version web, la transcription est faite par notre serveur avec le même type de modèle.</p>`,
        },
        {
          id: 'limites',
          title: 'Ses limites',
          html: `<p>La reconnaissance peut se tromper : bruit ambiant, micro de faible qualité, accent marqué ou mot très court. Un « pas tout à fait » ne juge pas votre prononciation de façon définitive ; réessayez, ou passez à la suite. Aucune décision vous concernant n'est prise par une IA : vos points, votre niveau et vos révisions suivent des règles simples et connues.</p>`,
        },
        {
          id: 'contenus',
          title: 'Les contenus',
          html: `<p>Les mots, phrases et exercices ont été préparés par notre équipe, avec l'aide d'outils de traduction et de rédaction automatiques, puis relus. Aucun texte n'est généré pendant que vous jouez. Les voix téléchargeables sont des enregistrements ; à défaut, la voix de synthèse de votre système est utilisée.</p>`,
        },
      ],
    },
    licences: {
      name: 'Licences',
      before: [
        {
          id: 'intro',
          title: 'Logiciels libres',
          html: `<p>Talvino repose sur d'excellents logiciels libres et polices de caractères. Merci à leurs auteurs. Voici les principaux, avec leur licence.</p>`,
        },
      ],
      table: {
        component: 'Composant',
        role: 'Rôle',
        licence: 'Licence',
        roles: {
          vue: 'Interface',
          vueRouter: 'Navigation entre les écrans',
          pinia: 'État de l’application',
          vueuse: 'Outils d’interface',
          tailwind: 'Mise en forme',
          inter: 'Police des textes',
          syne: 'Police des titres',
          whisper: 'Reconnaissance vocale sur l’ordinateur',
          whisperModel: 'Modèle de reconnaissance vocale',
          webkit: 'Affichage de l’interface (Linux)',
          gtk: 'Fenêtre (Linux)',
          portaudio: 'Capture du micro',
          curl: 'Téléchargements',
          openssl: 'Vérification des téléchargements',
          sodium: 'Signatures et chiffrement',
          zstd: 'Compression',
          json: 'Lecture et écriture JSON',
          boost: 'Tâches en arrière-plan',
        },
        fontsTitle: 'Licences des polices',
        fontsIntro: 'Les polices Inter et Syne sont distribuées sous la SIL Open Font License 1.1, dont voici les textes complets, tels que fournis avec les polices.',
      },
      after: [],
    },
  },
}

export default fr
