// Italian translation of the legal documents.

import type { LegalDocSet } from './types'

const it: LegalDocSet = {
  intro:
    "Chi pubblica Talvino, le regole d'uso, che fine fanno i tuoi dati, dove interviene l'intelligenza artificiale e i software su cui si basa l'applicazione: trovi tutto qui, detto in modo semplice.",
  prevailNote:
    'Questa è una traduzione fornita per comodità. In caso di differenze, prevale la versione francese di questi documenti.',
  updatedLabel: 'Ultimo aggiornamento:',
  docs: {
    mentions: {
      name: 'Note legali',
      sections: [
        {
          id: 'editeur',
          title: 'Editore',
          html: `<p>Talvino è pubblicato da <strong>Merandix</strong>, piccolo editore indipendente di software educativo.</p>
<p>Contatto: <a href="mailto:contact@talvino.app">contact@talvino.app</a><br>Sito web: <a href="https://talvino.app">talvino.app</a></p>
<p>Direttore della pubblicazione: il rappresentante legale di Merandix.</p>`,
        },
        {
          id: 'hebergement',
          title: 'Hosting',
          html: `<p>L'applicazione desktop funziona sul tuo computer. I servizi online che utilizza (account, sincronizzazione, download delle voci e del modello di riconoscimento vocale, aggiornamenti, statistiche d'uso e recensioni) sono gestiti da Merandix su server noleggiati presso un fornitore di hosting professionale, i cui dati ti comunichiamo su semplice richiesta all'indirizzo qui sopra.</p>`,
        },
        {
          id: 'propriete',
          title: 'Proprietà intellettuale',
          html: `<p>Il nome Talvino, la mascotte, il logo, i testi dell'interfaccia e i contenuti didattici (parole, frasi, temi, esercizi di grammatica) appartengono a Merandix. Puoi usarli liberamente per imparare, all'interno dell'applicazione; per riprodurli o diffonderli al di fuori serve il nostro consenso scritto.</p>
<p>I componenti software e i caratteri tipografici di terzi restano soggetti alle rispettive licenze, elencate nel documento «Licenze».</p>`,
        },
        {
          id: 'signalement',
          title: 'Segnalare un errore o un contenuto',
          html: `<p>Una traduzione ti sembra sbagliata, una frase goffa o un contenuto inappropriato? Scrivici a <a href="mailto:contact@talvino.app">contact@talvino.app</a> indicando il tema e la lingua. Lo correggeremo nella versione successiva.</p>`,
        },
      ],
    },
    cgu: {
      name: "Condizioni d'uso",
      sections: [
        {
          id: 'objet',
          title: 'Oggetto',
          html: `<p>Queste condizioni regolano l'uso dell'applicazione Talvino, su computer e sul web, e dei servizi online che la accompagnano. Usando Talvino, le accetti. Quando crei un account, accetti espressamente la versione in vigore, datata 22 ottobre 2026.</p>`,
        },
        {
          id: 'service',
          title: 'Il servizio',
          html: `<p>Talvino ti aiuta a imparare il lessico e le frasi di sette lingue con giochi, ripassi distanziati, esercizi di ascolto e di pronuncia. Puoi usarlo senza account: i tuoi progressi restano allora sul tuo computer. Un account, facoltativo, ti permette di ritrovare progressi, impostazioni e liste su un altro dispositivo.</p>
<p>Talvino è uno strumento di allenamento. Non rilascia diplomi né certificazioni, e il livello consigliato dal test di livello è un'indicazione, non una valutazione ufficiale.</p>`,
        },
        {
          id: 'compte',
          title: 'Il tuo account',
          html: `<ul><li>L'account è personale: un indirizzo e-mail valido che consulti e una password che tieni per te.</li>
<li>Sei responsabile di ciò che viene fatto con il tuo account; avvisaci se pensi che qualcun altro l'abbia usato.</li>
<li>Puoi eliminare il tuo account in qualsiasi momento dalla schermata «Il mio account»: i dati che contiene sui nostri server vengono cancellati. I progressi salvati sul tuo computer restano lì.</li></ul>`,
        },
        {
          id: 'usage',
          title: 'Uso corretto',
          html: `<p>Ti impegni a usare Talvino per imparare, in modo personale e leale: niente accessi automatizzati massicci ai nostri servizi, nessun tentativo di aggirarne la sicurezza, nessun contenuto illecito od offensivo nelle tue liste o recensioni. Le recensioni che scegli di rendere pubbliche possono essere pubblicate con il tuo nome; possiamo rifiutare o rimuovere una recensione contraria a queste regole.</p>`,
        },
        {
          id: 'contenus',
          title: 'Contenuti e disponibilità',
          html: `<p>Curiamo i nostri contenuti, ma può restare un errore di traduzione o di accento: segnalalo e lo correggeremo. I servizi online possono essere interrotti per manutenzione o per un guasto; l'applicazione continua allora a funzionare sul tuo computer, senza sincronizzazione. Gli aggiornamenti vengono verificati con una firma digitale prima dell'installazione e vengono installati solo se lo chiedi tu.</p>`,
        },
        {
          id: 'responsabilite',
          title: 'Responsabilità',
          html: `<p>Merandix risponde dei danni diretti causati da una propria colpa, nei limiti previsti dalla legge. Non possiamo garantire un apprendimento né il superamento di un esame. Nulla in queste condizioni limita i diritti che ti spettano per legge in quanto consumatore.</p>`,
        },
        {
          id: 'modifications',
          title: 'Modifiche e legge applicabile',
          html: `<p>Possiamo modificare queste condizioni; ogni nuova versione è datata e segnalata nell'applicazione. Queste condizioni sono regolate dalla legge francese. In caso di controversia, scrivici prima di tutto: la maggior parte dei problemi si risolve così. Puoi anche rivolgerti gratuitamente a un mediatore dei consumatori o al tribunale competente.</p>`,
        },
      ],
    },
    privacy: {
      name: 'Informativa sulla privacy',
      sections: [
        {
          id: 'principe',
          title: "L'essenziale",
          html: `<ul><li>Senza account, progressi, impostazioni e liste restano sul tuo computer.</li>
<li>Il riconoscimento vocale dell'applicazione desktop funziona interamente sul tuo computer: la tua voce non viene mai inviata.</li>
<li>Le statistiche d'uso vengono raccolte solo se le accetti, e puoi ritirare il consenso in qualsiasi momento.</li>
<li>Niente pubblicità, niente tracker pubblicitari, nessuna vendita di dati.</li></ul>`,
        },
        {
          id: 'responsable',
          title: 'Titolare del trattamento',
          html: `<p>Merandix, editore di Talvino. Per qualsiasi domanda sui tuoi dati: <a href="mailto:contact@talvino.app">contact@talvino.app</a>.</p>`,
        },
        {
          id: 'local',
          title: 'Sul tuo computer',
          html: `<p>Talvino salva sul tuo computer le impostazioni (lingue, suoni, velocità della voce, obiettivo del giorno, promemoria), i progressi (punti, serie, ripassi di ogni parola, partite giocate, badge), le tue liste personali e il risultato del test di livello. Questi dati lasciano il tuo computer solo se accedi a un account. Anche le voci e il modello di riconoscimento vocale che scarichi sono salvati sul tuo computer.</p>`,
        },
        {
          id: 'compte',
          title: 'Account e sincronizzazione',
          html: `<p>Se crei un account, conserviamo il tuo indirizzo e-mail, la password sotto forma di impronta (non possiamo rileggerla), la data e la versione delle condizioni accettate, la lingua dell'interfaccia e una copia di impostazioni, progressi e liste per sincronizzarli tra i tuoi dispositivi. Questi dati servono soltanto a far funzionare il tuo account. Sono conservati finché l'account esiste e cancellati quando lo elimini.</p>`,
        },
        {
          id: 'voix',
          title: 'Riconoscimento vocale',
          html: `<p>Nell'applicazione desktop il suono del microfono resta in memoria per la durata di una registrazione, viene trascritto sul tuo computer dal modello Whisper e poi dimenticato. Nulla viene scritto su disco né inviato.</p>
<p>Nella versione web il browser non può svolgere questo lavoro: la registrazione viene inviata al nostro server, che la trascrive e restituisce il testo. Serve solo per questa trascrizione.</p>`,
        },
        {
          id: 'statistiques',
          title: "Statistiche d'uso",
          html: `<p>Solo con il tuo consenso, l'applicazione mantiene una connessione con il nostro server finché è aperta. Trasmette allora un identificativo del dispositivo (un'impronta che non rivela nulla del tuo hardware), il nome del computer, il sistema operativo, la versione dell'applicazione, il tuo account se hai effettuato l'accesso e, se l'hai accettato, il paese ricavato dal tuo indirizzo di rete (l'indirizzo in sé non viene conservato). Mai le tue risposte né i tuoi progressi. Il dettaglio è conservato 90 giorni, poi restano solo totali anonimi.</p>
<p>Puoi ritirare il consenso nelle impostazioni: cancelliamo allora i dati di questo dispositivo.</p>`,
        },
        {
          id: 'avis',
          title: 'Recensioni',
          html: `<p>Se lasci una recensione, riceviamo il voto, il tuo commento, il tuo nome se accetti che venga pubblicato, la tua e-mail se hai effettuato l'accesso, la lingua, il sistema operativo, la versione e l'identificativo del dispositivo. Una recensione viene pubblicata solo se l'hai chiesto.</p>`,
        },
        {
          id: 'techniques',
          title: 'Download e aggiornamenti',
          html: `<p>Per verificare gli aggiornamenti e scaricare le voci o il modello di riconoscimento, l'applicazione contatta i nostri server indicando la sua versione e il tuo sistema operativo. Come ogni connessione su Internet, questi scambi rendono noto il tuo indirizzo di rete ai nostri server; serve soltanto a risponderti.</p>`,
        },
        {
          id: 'droits',
          title: 'I tuoi diritti',
          html: `<p>Puoi accedere ai tuoi dati, farli rettificare o cancellare, opporti al loro trattamento o chiederne una copia (le tue liste si esportano anche in CSV dall'applicazione). Scrivici a <a href="mailto:contact@talvino.app">contact@talvino.app</a>; rispondiamo entro un mese. Puoi anche presentare un reclamo alla CNIL, l'autorità francese (<a href="https://www.cnil.fr">cnil.fr</a>), o al Garante per la protezione dei dati personali.</p>`,
        },
      ],
    },
    ia: {
      name: 'Intelligenza artificiale',
      sections: [
        {
          id: 'usage',
          title: "Dove Talvino usa l'IA",
          html: `<p>Talvino usa l'intelligenza artificiale in un solo punto: il riconoscimento vocale del gioco di pronuncia e della prova orale del test di livello. Il modello open source Whisper «small» trasforma in testo ciò che dici; Talvino confronta poi quel testo con la risposta attesa, parola per parola, secondo regole fisse.</p>`,
        },
        {
          id: 'local',
          title: 'Sul tuo computer',
          html: `<p>Nell'applicazione desktop il modello viene scaricato una volta e poi funziona sul tuo computer, senza connessione. La tua voce non serve ad addestrare alcun modello, né da noi né altrove. Nella versione web la trascrizione è fatta dal nostro server con lo stesso tipo di modello.</p>`,
        },
        {
          id: 'limites',
          title: 'I suoi limiti',
          html: `<p>Il riconoscimento può sbagliare: rumore di fondo, microfono scadente, accento marcato o parola molto breve. Un «non proprio» non è un giudizio definitivo sulla tua pronuncia; riprova, oppure vai avanti. Nessuna decisione che ti riguarda è presa da un'IA: punti, livello e ripassi seguono regole semplici e note.</p>`,
        },
        {
          id: 'contenus',
          title: 'I contenuti',
          html: `<p>Parole, frasi ed esercizi sono stati preparati dal nostro team con l'aiuto di strumenti automatici di traduzione e di scrittura, e poi riletti. Nessun testo viene generato mentre giochi. Le voci scaricabili sono registrazioni; in loro assenza si usa la voce sintetica del tuo sistema.</p>`,
        },
      ],
    },
    licences: {
      name: 'Licenze',
      before: [
        {
          id: 'intro',
          title: 'Software libero',
          html: `<p>Talvino si basa su ottimi software liberi e caratteri tipografici. Grazie ai loro autori. Ecco i principali, con le rispettive licenze.</p>`,
        },
      ],
      table: {
        component: 'Componente',
        role: 'Ruolo',
        licence: 'Licenza',
        roles: {
          vue: 'Interfaccia',
          vueRouter: 'Navigazione tra le schermate',
          pinia: "Stato dell'applicazione",
          vueuse: "Strumenti per l'interfaccia",
          tailwind: 'Stile grafico',
          inter: 'Carattere dei testi',
          syne: 'Carattere dei titoli',
          whisper: 'Riconoscimento vocale sul computer',
          whisperModel: 'Modello di riconoscimento vocale',
          webkit: "Visualizzazione dell'interfaccia (Linux)",
          gtk: 'Finestra (Linux)',
          portaudio: 'Acquisizione dal microfono',
          curl: 'Download',
          openssl: 'Verifica dei download',
          sodium: 'Firme e cifratura',
          zstd: 'Compressione',
          json: 'Lettura e scrittura JSON',
          boost: 'Attività in background',
        },
        fontsTitle: 'Licenze dei caratteri',
        fontsIntro: 'I caratteri Inter e Syne sono distribuiti con la SIL Open Font License 1.1, di cui ecco i testi completi, così come forniti con i caratteri.',
      },
      after: [],
    },
  },
}

export default it
