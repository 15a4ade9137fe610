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
          html: `<p>Se crei un account, conserviamo:</p>
<ul><li>il tuo indirizzo e-mail, la password sotto forma di impronta (non possiamo rileggerla), la versione delle condizioni accettate, la data di creazione dell'account, la lingua dell'interfaccia e la tua scelta di ricevere o no le nostre e-mail di aggiornamento;</li>
<li>per ogni dispositivo connesso, una sessione: un'impronta del suo token di accesso, la data di apertura e quella dell'ultimo utilizzo; una sessione inutilizzata per 90 giorni scade;</li>
<li>una copia delle tue impostazioni, dei progressi, delle liste, dell'allenamento sui verbi, del risultato del test di livello e della tua risposta alla richiesta di recensione, per sincronizzarli tra i tuoi dispositivi (la tua scelta sulle statistiche d'uso non ne fa parte);</li>
<li>quando chiedi una nuova password, un'impronta del link di reimpostazione, valido un'ora.</li></ul>
<p>Per frenare i tentativi di indovinare una password, il server conta inoltre, su un breve periodo, i tentativi di accesso, di registrazione, di reimpostazione della password e di eliminazione dell'account fatti da ogni indirizzo di rete e per ogni indirizzo e-mail.</p>
<p>Questi dati servono soltanto a far funzionare il tuo account e sono conservati finché l'account esiste. Quando elimini l'account dalla schermata dell'account, l'account, le sue sessioni, i link di reimpostazione e la copia sincronizzata vengono cancellati subito; ciò che è salvato sui tuoi dispositivi vi rimane. Le statistiche d'uso e le recensioni non fanno parte dell'account: più sotto trovi come farle cancellare.</p>`,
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
          html: `<p>Solo con il tuo consenso, l'applicazione mantiene una connessione con il nostro server finché è aperta e vi invia un segnale di presenza ogni 25 secondi. Per ogni periodo di utilizzo il server registra:</p>
<ul><li>un identificativo del dispositivo: nell'applicazione desktop, un'impronta calcolata dall'identificativo del tuo sistema, che non rivela nulla del tuo hardware; sul sito web, un identificativo ricavato dal tuo account;</li>
<li>il nome del dispositivo e il suo sistema (per esempio Windows, macOS, Linux o web);</li>
<li>l'ora di inizio, quella dell'ultimo segnale di presenza e l'ora di fine;</li>
<li>se hai effettuato l'accesso, il numero del tuo account e il tuo indirizzo e-mail; altrimenti nulla che ti identifichi;</li>
<li>il paese ricavato dal tuo indirizzo di rete, se il consenso che hai dato lo prevede (è il caso di quello richiesto oggi). L'indirizzo serve solo a trovare il paese all'apertura della connessione: non viene mai registrato in queste statistiche.</li></ul>
<p>Mai le tue risposte, i tuoi progressi o il contenuto delle tue liste. Il dettaglio è conservato 90 giorni; poi ogni giornata viene riassunta in totali anonimi (numero di dispositivi, di sessioni e durata di utilizzo per sistema e per paese) e il dettaglio viene eliminato.</p>
<p>Puoi ritirare il consenso in qualsiasi momento nelle impostazioni: l'applicazione chiude la connessione e ci chiede di cancellare tutto il dettaglio registrato per questo dispositivo. Se sei offline, la richiesta viene inviata di nuovo all'avvio successivo. I totali anonimi già calcolati non si riferiscono a nessun dispositivo e restano.</p>`,
        },
        {
          id: 'avis',
          title: 'Recensioni',
          html: `<p>Se invii una recensione, registriamo il voto, il tuo commento, la data, la lingua dell'interfaccia, il sistema (Mac, Windows, Linux o web), la versione dell'applicazione, l'identificativo del dispositivo e, se hai effettuato l'accesso, il tuo indirizzo e-mail per poterti rispondere (non viene mai pubblicato).</p>
<p>Una recensione da 4 o 5 stelle può essere pubblicata sul sito di Talvino se lo chiedi, con il nome che indichi. Una recensione da 3 stelle o meno non viene mai pubblicata, e con essa non si conserva alcun nome. Le recensioni sono conservate finché non ci chiedi di cancellarle. La tua risposta alla richiesta di recensione (recensione inviata, «Più tardi» o «Non chiedere più») resta nell'applicazione e segue il tuo account, se ne hai uno.</p>`,
        },
        {
          id: 'techniques',
          title: 'Download, aggiornamenti e registri',
          html: `<p>Per verificare gli aggiornamenti e scaricare le voci o il modello di riconoscimento, l'applicazione contatta i nostri server indicando la sua versione e il tuo sistema operativo. Come ogni connessione su Internet, questi scambi fanno conoscere ai nostri server il tuo indirizzo di rete. Serve a risponderti e compare, con la data e l'indirizzo della pagina richiesta, nel registro tecnico del server, che serve alla sicurezza e alla diagnosi dei guasti; non ne ricaviamo alcuna statistica.</p>`,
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
