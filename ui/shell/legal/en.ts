// English translation of the legal documents.

import type { LegalDocSet } from './types'

const en: LegalDocSet = {
  intro:
    'Who publishes Talvino, the rules of use, what happens to your data, where artificial intelligence comes in and the software the application is built on: it is all here, in plain words.',
  prevailNote:
    'This is a translation provided for your convenience. In case of any difference, the French version of these documents prevails.',
  updatedLabel: 'Last updated:',
  docs: {
    mentions: {
      name: 'Legal notice',
      sections: [
        {
          id: 'editeur',
          title: 'Publisher',
          html: `<p>Talvino is published by <strong>Merandix</strong>, a small independent publisher of educational software.</p>
<p>Contact: <a href="mailto:contact@talvino.app">contact@talvino.app</a><br>Website: <a href="https://talvino.app">talvino.app</a></p>
<p>Publication director: the legal representative of Merandix.</p>`,
        },
        {
          id: 'hebergement',
          title: 'Hosting',
          html: `<p>The desktop application runs on your computer. The online services it uses (account, synchronisation, downloads of the voices and of the speech-recognition model, updates, usage statistics and reviews) are operated by Merandix on servers rented from a professional hosting provider, whose details we will give you on request at the address above.</p>`,
        },
        {
          id: 'propriete',
          title: 'Intellectual property',
          html: `<p>The Talvino name, the mascot, the logo, the interface texts and the learning content (words, sentences, themes, grammar exercises) belong to Merandix. You are free to use them for learning, within the application; copying or distributing them outside it requires our written consent.</p>
<p>Third-party software components and typefaces remain under their own licences, listed in the “Licences” document.</p>`,
        },
        {
          id: 'signalement',
          title: 'Reporting a mistake or content',
          html: `<p>Does a translation look wrong, a sentence awkward or some content inappropriate? Write to us at <a href="mailto:contact@talvino.app">contact@talvino.app</a>, naming the theme and the language. We will fix it in the next version.</p>`,
        },
      ],
    },
    cgu: {
      name: 'Terms of use',
      sections: [
        {
          id: 'objet',
          title: 'Purpose',
          html: `<p>These terms govern the use of the Talvino application, on the desktop and on the web, and of the online services that come with it. By using Talvino, you accept them. When you create an account, you expressly accept the version in force, dated 22 October 2026.</p>`,
        },
        {
          id: 'service',
          title: 'The service',
          html: `<p>Talvino helps you learn the vocabulary and sentences of seven languages through games, spaced reviews, listening and pronunciation exercises. You can use it without an account: your progress then stays on your computer. An optional account lets you find your progress, settings and lists on another device.</p>
<p>Talvino is a practice tool. It awards no diploma or certificate, and the level suggested by the placement test is a guide, not an official assessment.</p>`,
        },
        {
          id: 'compte',
          title: 'Your account',
          html: `<ul><li>The account is personal: a valid e-mail address that you read, and a password that you keep to yourself.</li>
<li>You are responsible for what is done with your account; tell us if you think someone else has used it.</li>
<li>You can delete your account at any time from the “My account” screen: the data it holds on our servers is then erased. The progress saved on your computer stays there.</li></ul>`,
        },
        {
          id: 'usage',
          title: 'Fair use',
          html: `<p>You agree to use Talvino to learn, personally and fairly: no mass automated access to our services, no attempt to get round their security, no unlawful or offensive content in your lists or reviews. Reviews you choose to make public may be published with your first name; we may refuse or remove a review that breaks these rules.</p>`,
        },
        {
          id: 'contenus',
          title: 'Content and availability',
          html: `<p>We take care over our content, but a translation or accent mistake may remain: report it and we will correct it. The online services may be interrupted for maintenance or by an outage; the application then keeps working on your computer, without synchronisation. Updates are checked against a digital signature before they are installed, and are only installed when you ask.</p>`,
        },
        {
          id: 'responsabilite',
          title: 'Liability',
          html: `<p>Merandix is liable for direct damage caused by its own fault, within the limits set by law. We cannot guarantee that you will learn or pass an exam. Nothing in these terms limits the rights you have by law as a consumer.</p>`,
        },
        {
          id: 'modifications',
          title: 'Changes and governing law',
          html: `<p>We may change these terms; a new version is dated and announced in the application. These terms are governed by French law. If a dispute arises, please write to us first: most problems are solved that way. You may also turn to a consumer mediator free of charge or bring the matter before the competent court.</p>`,
        },
      ],
    },
    privacy: {
      name: 'Privacy policy',
      sections: [
        {
          id: 'principe',
          title: 'In short',
          html: `<ul><li>Without an account, your progress, settings and lists stay on your computer.</li>
<li>Speech recognition in the desktop application runs entirely on your computer: your voice is never sent anywhere.</li>
<li>Usage statistics are only collected if you agree, and you can withdraw your consent at any time.</li>
<li>No advertising, no advertising trackers, no sale of data.</li></ul>`,
        },
        {
          id: 'responsable',
          title: 'Data controller',
          html: `<p>Merandix, publisher of Talvino. For any question about your data: <a href="mailto:contact@talvino.app">contact@talvino.app</a>.</p>`,
        },
        {
          id: 'local',
          title: 'On your computer',
          html: `<p>Talvino saves on your computer your settings (languages, sounds, voice speed, daily goal, reminder), your progress (points, streak, the reviews of each word, games played, badges), your own lists and the result of the placement test. This data only leaves your computer if you sign in to an account. The voices and the speech-recognition model you download are also stored on your computer.</p>`,
        },
        {
          id: 'compte',
          title: 'Account and synchronisation',
          html: `<p>If you create an account, we keep:</p>
<ul><li>your e-mail address, your password as a hash (we cannot read it back), the version of the terms you accepted, the date the account was created, your interface language and whether you want our follow-up e-mails;</li>
<li>for each signed-in device, a session: a hash of its sign-in token, when it was opened and when it was last used; a session left unused for 90 days expires;</li>
<li>a copy of your settings, progress, lists, verb practice, placement test result and your answer to the review request, so as to synchronise them between your devices (your choice about usage statistics is not part of it);</li>
<li>when you ask for a new password, a hash of the reset link, which is valid for one hour.</li></ul>
<p>To hold back attempts to guess a password, the server also counts, over a short period, the attempts to sign in, register, reset a password or delete an account made from each network address and for each e-mail address.</p>
<p>This data is used only to run your account and is kept as long as the account exists. When you delete the account from the account screen, the account, its sessions, its reset links and the synchronised copy are erased at once; what is stored on your devices stays there. Usage statistics and reviews are not part of the account: see below for how to have them erased.</p>`,
        },
        {
          id: 'voix',
          title: 'Speech recognition',
          html: `<p>In the desktop application, the microphone sound is held in memory for the length of one recording, transcribed on your computer by the Whisper model, then forgotten. Nothing is written to disk or sent.</p>
<p>In the web version, the browser cannot do this work: the recording is sent to our server, which transcribes it and sends back the text. It is used for that transcription only.</p>`,
        },
        {
          id: 'statistiques',
          title: 'Usage statistics',
          html: `<p>Only with your consent, the application keeps a connection to our server while it is open and sends a sign of life over it every 25 seconds. For each period of use, the server records:</p>
<ul><li>an identifier of the device: in the desktop application, a fingerprint computed from your system's identifier, which reveals nothing about your hardware; on the website, an identifier derived from your account;</li>
<li>the device's name and its system (for example Windows, macOS, Linux or web);</li>
<li>when the use began, the last sign of life and when it ended;</li>
<li>if you are signed in, your account number and your e-mail address; otherwise nothing that identifies you;</li>
<li>the country derived from your network address, if the consent you gave covers it (the one asked for today does). The address only serves to find the country when the connection opens: it is never recorded in these statistics.</li></ul>
<p>Never your answers, your progress or the content of your lists. The details are kept for 90 days; after that, each day is reduced to anonymous totals (number of devices, sessions and time of use per system and per country) and the details are deleted.</p>
<p>You can withdraw your consent at any time in the settings: the application closes the connection and asks us to erase every detail recorded for this device. If you are offline, the request is sent again at the next start. The anonymous totals already computed relate to no device and remain.</p>`,
        },
        {
          id: 'avis',
          title: 'Reviews',
          html: `<p>If you send a review, we record the rating, your comment, the date, the interface language, the system (Mac, Windows, Linux or web), the application version, the device identifier and, if you are signed in, your e-mail address so that we can reply (it is never published).</p>
<p>A review with 4 or 5 stars may be published on the Talvino website if you ask for it, with the first name you give. A review with 3 stars or fewer is never published, and no first name is kept with it. Reviews are kept until you ask us to erase them. Your answer to the review request (review sent, "Later" or "Don't ask again") stays in the application and follows your account if you have one.</p>`,
        },
        {
          id: 'techniques',
          title: 'Downloads, updates and logs',
          html: `<p>To check for updates and to download the voices or the recognition model, the application contacts our servers, stating its version and your operating system. Like any connection over the Internet, these exchanges make your network address known to our servers. It is used to answer you and appears, with the date and the address of the page requested, in the server's technical log, which serves security and the diagnosis of faults; we draw no statistics from it.</p>`,
        },
        {
          id: 'droits',
          title: 'Your rights',
          html: `<p>You may access your data, have it corrected or erased, object to its processing or ask for a copy (your lists can also be exported as CSV from the application). Write to us at <a href="mailto:contact@talvino.app">contact@talvino.app</a>; we reply within one month. You may also lodge a complaint with the French data protection authority, the CNIL (<a href="https://www.cnil.fr">cnil.fr</a>), or with the authority of your country.</p>`,
        },
      ],
    },
    ia: {
      name: 'Artificial intelligence',
      sections: [
        {
          id: 'usage',
          title: 'Where Talvino uses AI',
          html: `<p>Talvino uses artificial intelligence in one place only: speech recognition, in the speaking game and in the speaking part of the placement test. The open-source Whisper “small” model turns what you say into text; Talvino then compares that text with the expected answer, word by word, using fixed rules.</p>`,
        },
        {
          id: 'local',
          title: 'On your computer',
          html: `<p>In the desktop application, the model is downloaded once and then runs on your computer, offline. Your voice is not used to train any model, neither by us nor by anyone else. In the web version, the transcription is done by our server with the same kind of model.</p>`,
        },
        {
          id: 'limites',
          title: 'Its limits',
          html: `<p>Recognition can get it wrong: background noise, a poor microphone, a strong accent or a very short word. A “not quite” is not a final verdict on your pronunciation; try again, or move on. No decision about you is made by an AI: your points, your level and your reviews follow simple, known rules.</p>`,
        },
        {
          id: 'contenus',
          title: 'The content',
          html: `<p>The words, sentences and exercises were prepared by our team with the help of machine translation and writing tools, then reviewed. No text is generated while you play. The downloadable voices are recordings; without them, your system's synthetic voice is used.</p>`,
        },
      ],
    },
    licences: {
      name: 'Licences',
      before: [
        {
          id: 'intro',
          title: 'Free software',
          html: `<p>Talvino is built on excellent free software and typefaces. Our thanks to their authors. Here are the main ones, with their licences.</p>`,
        },
      ],
      table: {
        component: 'Component',
        role: 'Role',
        licence: 'Licence',
        roles: {
          vue: 'Interface',
          vueRouter: 'Moving between screens',
          pinia: 'Application state',
          vueuse: 'Interface utilities',
          tailwind: 'Styling',
          inter: 'Text typeface',
          syne: 'Heading typeface',
          whisper: 'On-device speech recognition',
          whisperModel: 'Speech-recognition model',
          webkit: 'Displays the interface (Linux)',
          gtk: 'Window (Linux)',
          portaudio: 'Microphone capture',
          curl: 'Downloads',
          openssl: 'Checking downloads',
          sodium: 'Signatures and encryption',
          zstd: 'Compression',
          json: 'Reading and writing JSON',
          boost: 'Background tasks',
        },
        fontsTitle: 'Font licences',
        fontsIntro: 'The Inter and Syne typefaces are distributed under the SIL Open Font License 1.1; here are the full texts, as supplied with the fonts.',
      },
      after: [],
    },
  },
}

export default en
