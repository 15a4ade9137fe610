// Dutch translation of the legal documents.

import type { LegalDocSet } from './types'

const nl: LegalDocSet = {
  intro:
    'Wie Talvino uitgeeft, de gebruiksregels, wat er met je gegevens gebeurt, waar artificiële intelligentie meespeelt en op welke software de app steunt: je vindt het hier allemaal, in gewone taal.',
  prevailNote:
    'Dit is een vertaling die we je voor het gemak aanbieden. Bij verschillen heeft de Franse versie van deze documenten voorrang.',
  updatedLabel: 'Bijgewerkt op:',
  docs: {
    mentions: {
      name: 'Wettelijke vermeldingen',
      sections: [
        {
          id: 'editeur',
          title: 'Uitgever',
          html: `<p>Talvino wordt uitgegeven door <strong>Merandix</strong>, een kleine onafhankelijke uitgever van educatieve software.</p>
<p>Contact: <a href="mailto:contact@talvino.app">contact@talvino.app</a><br>Website: <a href="https://talvino.app">talvino.app</a></p>
<p>Verantwoordelijke uitgever: de wettelijke vertegenwoordiger van Merandix.</p>`,
        },
        {
          id: 'hebergement',
          title: 'Hosting',
          html: `<p>De desktopapp draait op je computer. De onlinediensten die ze gebruikt (account, synchronisatie, download van de stemmen en van het spraakherkenningsmodel, updates, gebruiksstatistieken en beoordelingen) worden door Merandix beheerd op servers die gehuurd zijn bij een professionele hostingprovider. Diens gegevens bezorgen we je op eenvoudig verzoek via het adres hierboven.</p>`,
        },
        {
          id: 'propriete',
          title: 'Intellectuele eigendom',
          html: `<p>De naam Talvino, de mascotte, het logo, de teksten van de interface en de leerinhoud (woorden, zinnen, thema's, grammatica-oefeningen) zijn eigendom van Merandix. Je mag ze vrij gebruiken om te leren, binnen de app; voor elke verveelvoudiging of verspreiding daarbuiten is onze schriftelijke toestemming nodig.</p>
<p>Softwareonderdelen en lettertypes van derden blijven onder hun eigen licenties vallen, die in het document ‘Licenties’ staan.</p>`,
        },
        {
          id: 'signalement',
          title: 'Een fout of inhoud melden',
          html: `<p>Lijkt een vertaling fout, een zin onhandig of een inhoud ongepast? Schrijf ons op <a href="mailto:contact@talvino.app">contact@talvino.app</a> en vermeld het thema en de taal. We verbeteren het in de volgende versie.</p>`,
        },
      ],
    },
    cgu: {
      name: 'Gebruiksvoorwaarden',
      sections: [
        {
          id: 'objet',
          title: 'Voorwerp',
          html: `<p>Deze voorwaarden regelen het gebruik van de app Talvino, op de computer en op het web, en van de onlinediensten die erbij horen. Door Talvino te gebruiken, aanvaard je ze. Wanneer je een account aanmaakt, aanvaard je uitdrukkelijk de geldende versie van 22 oktober 2026.</p>`,
        },
        {
          id: 'service',
          title: 'De dienst',
          html: `<p>Talvino helpt je de woordenschat en zinnen van zeven talen te leren met spelletjes, gespreide herhaling, luister- en uitspraakoefeningen. Je kunt de app zonder account gebruiken: je voortgang blijft dan op je computer. Met een account, dat niet verplicht is, vind je je voortgang, instellingen en lijsten terug op een ander toestel.</p>
<p>Talvino is een oefeninstrument. Het reikt geen diploma's of certificaten uit, en het niveau dat de niveautest aanraadt, is een richtlijn, geen officiële beoordeling.</p>`,
        },
        {
          id: 'compte',
          title: 'Je account',
          html: `<ul><li>Het account is persoonlijk: een geldig e-mailadres dat je leest en een wachtwoord dat je voor jezelf houdt.</li>
<li>Je bent verantwoordelijk voor wat er met je account gebeurt; laat het ons weten als je denkt dat iemand anders het gebruikt heeft.</li>
<li>Je kunt je account op elk moment verwijderen via het scherm ‘Mijn account’: de gegevens die het op onze servers bevat, worden dan gewist. De voortgang die op je computer is opgeslagen, blijft daar staan.</li></ul>`,
        },
        {
          id: 'usage',
          title: 'Correct gebruik',
          html: `<p>Je verbindt je ertoe Talvino persoonlijk en eerlijk te gebruiken om te leren: geen massale geautomatiseerde toegang tot onze diensten, geen pogingen om hun beveiliging te omzeilen, geen onwettige of beledigende inhoud in je lijsten of beoordelingen. Beoordelingen die je openbaar wilt maken, kunnen met je voornaam verschijnen; een beoordeling die deze regels schendt, mogen we weigeren of verwijderen.</p>`,
        },
        {
          id: 'contenus',
          title: 'Inhoud en beschikbaarheid',
          html: `<p>We verzorgen onze inhoud, maar er kan een vertaal- of accentfout overblijven: meld ze en we verbeteren ze. De onlinediensten kunnen onderbroken worden voor onderhoud of door een storing; de app blijft dan gewoon werken op je computer, zonder synchronisatie. Updates worden vóór de installatie gecontroleerd met een digitale handtekening en worden alleen geïnstalleerd als jij daarom vraagt.</p>`,
        },
        {
          id: 'responsabilite',
          title: 'Aansprakelijkheid',
          html: `<p>Merandix is aansprakelijk voor rechtstreekse schade die door haar eigen fout is veroorzaakt, binnen de grenzen van de wet. We kunnen geen leerresultaat en geen geslaagd examen garanderen. Niets in deze voorwaarden beperkt de rechten die je als consument van de wet krijgt.</p>`,
        },
        {
          id: 'modifications',
          title: 'Wijzigingen en toepasselijk recht',
          html: `<p>We kunnen deze voorwaarden wijzigen; elke nieuwe versie wordt gedateerd en in de app aangekondigd. Op deze voorwaarden is het Franse recht van toepassing. Bij een geschil schrijf je ons best eerst: de meeste problemen raken zo opgelost. Je kunt ook kosteloos een beroep doen op een consumentenbemiddelaar of naar de bevoegde rechtbank stappen.</p>`,
        },
      ],
    },
    privacy: {
      name: 'Privacybeleid',
      sections: [
        {
          id: 'principe',
          title: 'Het belangrijkste',
          html: `<ul><li>Zonder account blijven je voortgang, instellingen en lijsten op je computer.</li>
<li>De spraakherkenning van de desktopapp werkt volledig op je computer: je stem wordt nooit verstuurd.</li>
<li>Gebruiksstatistieken worden alleen verzameld als je ermee instemt, en je kunt je toestemming op elk moment intrekken.</li>
<li>Geen reclame, geen advertentietrackers, geen verkoop van gegevens.</li></ul>`,
        },
        {
          id: 'responsable',
          title: 'Verwerkingsverantwoordelijke',
          html: `<p>Merandix, uitgever van Talvino. Voor elke vraag over je gegevens: <a href="mailto:contact@talvino.app">contact@talvino.app</a>.</p>`,
        },
        {
          id: 'local',
          title: 'Op je computer',
          html: `<p>Talvino bewaart op je computer je instellingen (talen, geluiden, spreeksnelheid, dagdoel, herinnering), je voortgang (punten, reeks, herhalingen van elk woord, gespeelde spellen, badges), je eigen lijsten en het resultaat van de niveautest. Die gegevens verlaten je computer alleen als je je aanmeldt bij een account. De stemmen en het spraakherkenningsmodel die je downloadt, worden ook op je computer opgeslagen.</p>`,
        },
        {
          id: 'compte',
          title: 'Account en synchronisatie',
          html: `<p>Als je een account aanmaakt, bewaren we:</p>
<ul><li>je e-mailadres, je wachtwoord als hash (we kunnen het niet teruglezen), de versie van de aanvaarde voorwaarden, de datum waarop het account werd aangemaakt, je interfacetaal en of je onze opvolgmails wilt ontvangen;</li>
<li>voor elk aangemeld toestel een sessie: een hash van het aanmeldtoken, wanneer ze werd geopend en wanneer ze het laatst werd gebruikt; een sessie die 90 dagen niet wordt gebruikt, verloopt;</li>
<li>een kopie van je instellingen, voortgang, lijsten, werkwoordtraining, het resultaat van de niveautest en je antwoord op de vraag om een beoordeling, om ze tussen je toestellen te synchroniseren (je keuze over gebruiksstatistieken hoort daar niet bij);</li>
<li>wanneer je een nieuw wachtwoord aanvraagt, een hash van de herstellink, die een uur geldig is.</li></ul>
<p>Om pogingen om een wachtwoord te raden af te remmen, telt de server bovendien gedurende een korte periode de pogingen om aan te melden, te registreren, een wachtwoord te herstellen of een account te verwijderen, per netwerkadres en per e-mailadres.</p>
<p>Die gegevens dienen alleen om je account te laten werken en worden bewaard zolang het account bestaat. Wanneer je het account verwijdert op het accountscherm, worden het account, de sessies, de herstellinks en de gesynchroniseerde kopie meteen gewist; wat op je toestellen is opgeslagen, blijft daar. Gebruiksstatistieken en beoordelingen horen niet bij het account: hieronder lees je hoe je ze laat wissen.</p>`,
        },
        {
          id: 'voix',
          title: 'Spraakherkenning',
          html: `<p>In de desktopapp blijft het geluid van de microfoon in het geheugen zolang één opname duurt, wordt het door het Whisper-model op je computer omgezet in tekst en daarna vergeten. Er wordt niets op schijf geschreven of verstuurd.</p>
<p>In de webversie kan de browser dat werk niet zelf doen: de opname wordt naar onze server gestuurd, die ze omzet en de tekst terugstuurt. Ze dient alleen voor die omzetting.</p>`,
        },
        {
          id: 'statistiques',
          title: 'Gebruiksstatistieken',
          html: `<p>Alleen met je toestemming houdt de app een verbinding met onze server open zolang ze draait en stuurt ze daarover elke 25 seconden een teken van leven. Voor elke gebruiksperiode legt de server vast:</p>
<ul><li>een toestel-ID: in de desktop-app een vingerafdruk die uit de ID van je systeem wordt berekend en niets over je hardware verraadt; op de website een ID die van je account is afgeleid;</li>
<li>de naam van het toestel en het systeem (bijvoorbeeld Windows, macOS, Linux of web);</li>
<li>het begin, het laatste teken van leven en het einde;</li>
<li>als je aangemeld bent, het nummer van je account en je e-mailadres; anders niets wat jou herkenbaar maakt;</li>
<li>het land dat uit je netwerkadres wordt afgeleid, als de toestemming die je gaf dat omvat (de toestemming die nu wordt gevraagd doet dat). Het adres dient alleen om bij het openen van de verbinding het land te bepalen: het wordt nooit in deze statistieken vastgelegd.</li></ul>
<p>Nooit je antwoorden, je voortgang of de inhoud van je lijsten. De details worden 90 dagen bewaard; daarna wordt elke dag samengevat in anonieme totalen (aantal toestellen, sessies en gebruiksduur per systeem en per land) en worden de details verwijderd.</p>
<p>Je kunt je toestemming op elk moment intrekken in de instellingen: de app sluit de verbinding en vraagt ons alle details van dit toestel te wissen. Ben je offline, dan wordt het verzoek bij de volgende start opnieuw verstuurd. De anonieme totalen die al berekend zijn, hebben op geen enkel toestel betrekking en blijven bestaan.</p>`,
        },
        {
          id: 'avis',
          title: 'Beoordelingen',
          html: `<p>Als je een beoordeling stuurt, leggen we het aantal sterren vast, je opmerking, de datum, de interfacetaal, het systeem (Mac, Windows, Linux of web), de versie van de app, de toestel-ID en, als je aangemeld bent, je e-mailadres zodat we je kunnen antwoorden (het wordt nooit gepubliceerd).</p>
<p>Een beoordeling met 4 of 5 sterren kan op de website van Talvino worden gepubliceerd als je daarom vraagt, met de voornaam die je opgeeft. Een beoordeling met 3 sterren of minder wordt nooit gepubliceerd, en er wordt geen voornaam bij bewaard. Beoordelingen worden bewaard tot je ons vraagt ze te wissen. Je antwoord op de vraag om een beoordeling (beoordeling verstuurd, ‘Later’ of ‘Niet meer vragen’) blijft in de app en volgt je account als je er een hebt.</p>`,
        },
        {
          id: 'techniques',
          title: 'Downloads, updates en logboeken',
          html: `<p>Om naar updates te zoeken en de stemmen of het herkenningsmodel te downloaden, neemt de app contact op met onze servers en geeft daarbij haar versie en je besturingssysteem door. Zoals bij elke verbinding via internet leren onze servers daarbij je netwerkadres kennen. Het dient om je te antwoorden en staat, met de datum en het adres van de gevraagde pagina, in het technische logboek van de server, dat voor de beveiliging en het opsporen van storingen dient; we maken er geen statistieken van.</p>`,
        },
        {
          id: 'droits',
          title: 'Je rechten',
          html: `<p>Je kunt je gegevens inkijken, laten verbeteren of wissen, je verzetten tegen de verwerking ervan of een kopie vragen (je lijsten kun je ook zelf als CSV exporteren vanuit de app). Schrijf ons op <a href="mailto:contact@talvino.app">contact@talvino.app</a>; we antwoorden binnen een maand. Je kunt ook een klacht indienen bij de Franse toezichthouder CNIL (<a href="https://www.cnil.fr">cnil.fr</a>) of bij de Gegevensbeschermingsautoriteit van je land.</p>`,
        },
      ],
    },
    ia: {
      name: 'Artificiële intelligentie',
      sections: [
        {
          id: 'usage',
          title: 'Waar Talvino AI gebruikt',
          html: `<p>Talvino gebruikt artificiële intelligentie op één plek: de spraakherkenning in het uitspraakspel en in het mondelinge deel van de niveautest. Het opensourcemodel Whisper ‘small’ zet wat je zegt om in tekst; daarna vergelijkt Talvino die tekst woord voor woord met het verwachte antwoord, volgens vaste regels.</p>`,
        },
        {
          id: 'local',
          title: 'Op je computer',
          html: `<p>In de desktopapp wordt het model één keer gedownload en draait het daarna offline op je computer. Je stem wordt niet gebruikt om modellen te trainen, niet door ons en niet door anderen. In de webversie doet onze server de omzetting, met hetzelfde soort model.</p>`,
        },
        {
          id: 'limites',
          title: 'De grenzen ervan',
          html: `<p>De herkenning kan zich vergissen: achtergrondlawaai, een zwakke microfoon, een sterk accent of een heel kort woord. Een ‘niet helemaal’ is geen eindoordeel over je uitspraak; probeer het opnieuw of ga gewoon verder. Geen enkele beslissing over jou wordt door AI genomen: je punten, je niveau en je herhalingen volgen eenvoudige, bekende regels.</p>`,
        },
        {
          id: 'contenus',
          title: 'De inhoud',
          html: `<p>De woorden, zinnen en oefeningen zijn door ons team voorbereid met behulp van automatische vertaal- en schrijfhulpmiddelen en daarna nagelezen. Terwijl je speelt, wordt er geen tekst gegenereerd. De downloadbare stemmen zijn opnames; zonder die opnames wordt de synthetische stem van je systeem gebruikt.</p>`,
        },
      ],
    },
    licences: {
      name: 'Licenties',
      before: [
        {
          id: 'intro',
          title: 'Vrije software',
          html: `<p>Talvino steunt op uitstekende vrije software en lettertypes. Dank aan hun makers. Dit zijn de belangrijkste, met hun licenties.</p>`,
        },
      ],
      table: {
        component: 'Onderdeel',
        role: 'Functie',
        licence: 'Licentie',
        roles: {
          vue: 'Interface',
          vueRouter: 'Navigatie tussen schermen',
          pinia: 'Toestand van de app',
          vueuse: 'Hulpmiddelen voor de interface',
          tailwind: 'Opmaak',
          inter: 'Lettertype van de tekst',
          syne: 'Lettertype van de titels',
          whisper: 'Spraakherkenning op de computer',
          whisperModel: 'Spraakherkenningsmodel',
          webkit: 'Weergave van de interface (Linux)',
          gtk: 'Venster (Linux)',
          portaudio: 'Opname via de microfoon',
          curl: 'Downloads',
          openssl: 'Controle van downloads',
          sodium: 'Handtekeningen en versleuteling',
          zstd: 'Compressie',
          json: 'JSON lezen en schrijven',
          boost: 'Taken op de achtergrond',
        },
        fontsTitle: 'Licenties van de lettertypes',
        fontsIntro: 'De lettertypes Inter en Syne worden verspreid onder de SIL Open Font License 1.1; hieronder de volledige teksten, zoals ze bij de lettertypes geleverd worden.',
      },
      after: [],
    },
  },
}

export default nl
