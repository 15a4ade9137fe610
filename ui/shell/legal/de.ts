// German translation of the legal documents.

import type { LegalDocSet } from './types'

const de: LegalDocSet = {
  intro:
    'Wer Talvino herausgibt, die Nutzungsregeln, was mit deinen Daten geschieht, wo künstliche Intelligenz zum Einsatz kommt und auf welcher Software die App aufbaut: Hier steht alles, in klaren Worten.',
  prevailNote:
    'Dies ist eine Übersetzung, die wir dir zur besseren Verständlichkeit anbieten. Bei Abweichungen ist die französische Fassung dieser Dokumente maßgeblich.',
  updatedLabel: 'Stand:',
  docs: {
    mentions: {
      name: 'Impressum',
      sections: [
        {
          id: 'editeur',
          title: 'Herausgeber',
          html: `<p>Talvino wird von <strong>Merandix</strong> herausgegeben, einem kleinen unabhängigen Verlag für Lernsoftware.</p>
<p>Kontakt: <a href="mailto:contact@talvino.app">contact@talvino.app</a><br>Website: <a href="https://talvino.app">talvino.app</a></p>
<p>Verantwortlich für den Inhalt: der gesetzliche Vertreter von Merandix.</p>`,
        },
        {
          id: 'hebergement',
          title: 'Hosting',
          html: `<p>Die Desktop-App läuft auf deinem Computer. Die Online-Dienste, die sie nutzt (Konto, Synchronisierung, Download der Stimmen und des Spracherkennungsmodells, Updates, Nutzungsstatistik und Bewertungen), betreibt Merandix auf Servern, die bei einem professionellen Hosting-Anbieter gemietet sind. Dessen Angaben teilen wir dir auf Anfrage unter der obigen Adresse mit.</p>`,
        },
        {
          id: 'propriete',
          title: 'Urheberrecht',
          html: `<p>Der Name Talvino, das Maskottchen, das Logo, die Texte der Oberfläche und die Lerninhalte (Wörter, Sätze, Themen, Grammatikübungen) gehören Merandix. Du darfst sie innerhalb der App frei zum Lernen nutzen; jede Vervielfältigung oder Verbreitung außerhalb der App bedarf unserer schriftlichen Zustimmung.</p>
<p>Softwarekomponenten und Schriften Dritter unterliegen weiterhin ihren eigenen Lizenzen, die im Dokument „Lizenzen“ aufgeführt sind.</p>`,
        },
        {
          id: 'signalement',
          title: 'Fehler oder Inhalte melden',
          html: `<p>Eine Übersetzung scheint dir falsch, ein Satz holprig oder ein Inhalt unangemessen? Schreib uns an <a href="mailto:contact@talvino.app">contact@talvino.app</a> und nenne das Thema und die Sprache. Wir korrigieren es in der nächsten Version.</p>`,
        },
      ],
    },
    cgu: {
      name: 'Nutzungsbedingungen',
      sections: [
        {
          id: 'objet',
          title: 'Gegenstand',
          html: `<p>Diese Bedingungen regeln die Nutzung der App Talvino, auf dem Computer und im Web, sowie der dazugehörigen Online-Dienste. Mit der Nutzung von Talvino erkennst du sie an. Bei der Erstellung eines Kontos stimmst du ausdrücklich der geltenden Fassung vom 22. Oktober 2026 zu.</p>`,
        },
        {
          id: 'service',
          title: 'Der Dienst',
          html: `<p>Talvino hilft dir, Wortschatz und Sätze in sieben Sprachen zu lernen – mit Spielen, verteilten Wiederholungen, Hör- und Ausspracheübungen. Du kannst die App ohne Konto nutzen: Dein Fortschritt bleibt dann auf deinem Computer. Ein freiwilliges Konto macht deinen Fortschritt, deine Einstellungen und deine Listen auch auf anderen Geräten verfügbar.</p>
<p>Talvino ist ein Übungswerkzeug. Es stellt keine Zeugnisse oder Zertifikate aus, und das vom Einstufungstest empfohlene Niveau ist eine Orientierung, keine offizielle Bewertung.</p>`,
        },
        {
          id: 'compte',
          title: 'Dein Konto',
          html: `<ul><li>Das Konto ist persönlich: eine gültige E-Mail-Adresse, die du liest, und ein Passwort, das du für dich behältst.</li>
<li>Du bist für alles verantwortlich, was mit deinem Konto geschieht; sag uns Bescheid, wenn du glaubst, dass jemand anderes es benutzt hat.</li>
<li>Du kannst dein Konto jederzeit auf dem Bildschirm „Mein Konto“ löschen: Die dort auf unseren Servern gespeicherten Daten werden dann gelöscht. Der auf deinem Computer gespeicherte Fortschritt bleibt erhalten.</li></ul>`,
        },
        {
          id: 'usage',
          title: 'Faire Nutzung',
          html: `<p>Du verpflichtest dich, Talvino persönlich und fair zum Lernen zu nutzen: keine massenhaften automatisierten Zugriffe auf unsere Dienste, keine Versuche, ihre Sicherheit zu umgehen, keine rechtswidrigen oder beleidigenden Inhalte in deinen Listen oder Bewertungen. Bewertungen, die du veröffentlichen lassen möchtest, können mit deinem Vornamen erscheinen; Bewertungen, die gegen diese Regeln verstoßen, dürfen wir ablehnen oder entfernen.</p>`,
        },
        {
          id: 'contenus',
          title: 'Inhalte und Verfügbarkeit',
          html: `<p>Wir pflegen unsere Inhalte sorgfältig, trotzdem kann ein Übersetzungs- oder Akzentfehler übrig bleiben: Melde ihn, wir beheben ihn. Die Online-Dienste können wegen Wartung oder Störungen unterbrochen sein; die App funktioniert dann auf deinem Computer weiter, nur ohne Synchronisierung. Updates werden vor der Installation anhand einer digitalen Signatur geprüft und nur installiert, wenn du es möchtest.</p>`,
        },
        {
          id: 'responsabilite',
          title: 'Haftung',
          html: `<p>Merandix haftet für unmittelbare Schäden, die auf eigenes Verschulden zurückgehen, im Rahmen der gesetzlichen Grenzen. Einen Lernerfolg oder das Bestehen einer Prüfung können wir nicht garantieren. Nichts in diesen Bedingungen schränkt deine gesetzlichen Rechte als Verbraucher ein.</p>`,
        },
        {
          id: 'modifications',
          title: 'Änderungen und anwendbares Recht',
          html: `<p>Wir können diese Bedingungen ändern; jede neue Fassung wird datiert und in der App angekündigt. Es gilt französisches Recht. Bei Streitigkeiten schreib uns bitte zuerst: Die meisten Probleme lassen sich so lösen. Du kannst dich auch kostenlos an eine Verbraucherschlichtungsstelle oder an das zuständige Gericht wenden.</p>`,
        },
      ],
    },
    privacy: {
      name: 'Datenschutzerklärung',
      sections: [
        {
          id: 'principe',
          title: 'Das Wichtigste',
          html: `<ul><li>Ohne Konto bleiben dein Fortschritt, deine Einstellungen und deine Listen auf deinem Computer.</li>
<li>Die Spracherkennung der Desktop-App läuft vollständig auf deinem Computer: Deine Stimme wird nie übertragen.</li>
<li>Nutzungsstatistiken werden nur mit deiner Einwilligung erhoben, und du kannst sie jederzeit widerrufen.</li>
<li>Keine Werbung, keine Werbe-Tracker, kein Verkauf von Daten.</li></ul>`,
        },
        {
          id: 'responsable',
          title: 'Verantwortlicher',
          html: `<p>Merandix, Herausgeber von Talvino. Für alle Fragen zu deinen Daten: <a href="mailto:contact@talvino.app">contact@talvino.app</a>.</p>`,
        },
        {
          id: 'local',
          title: 'Auf deinem Computer',
          html: `<p>Talvino speichert auf deinem Computer deine Einstellungen (Sprachen, Töne, Sprechtempo, Tagesziel, Erinnerung), deinen Fortschritt (Punkte, Serie, Wiederholungen jedes Wortes, gespielte Runden, Abzeichen), deine eigenen Listen und das Ergebnis des Einstufungstests. Diese Daten verlassen deinen Computer nur, wenn du dich bei einem Konto anmeldest. Die Stimmen und das Spracherkennungsmodell, die du herunterlädst, werden ebenfalls auf deinem Computer gespeichert.</p>`,
        },
        {
          id: 'compte',
          title: 'Konto und Synchronisierung',
          html: `<p>Wenn du ein Konto erstellst, speichern wir:</p>
<ul><li>deine E-Mail-Adresse, dein Passwort als Hash (wir können es nicht auslesen), die Fassung der akzeptierten Bedingungen, das Erstellungsdatum des Kontos, deine Oberflächensprache und ob du unsere Folge-E-Mails erhalten möchtest;</li>
<li>für jedes angemeldete Gerät eine Sitzung: einen Hash seines Anmeldetokens, wann sie eröffnet und wann sie zuletzt genutzt wurde; eine Sitzung, die 90 Tage lang nicht genutzt wird, läuft ab;</li>
<li>eine Kopie deiner Einstellungen, deines Fortschritts, deiner Listen, deines Verbtrainings, des Ergebnisses des Einstufungstests und deiner Antwort auf die Bitte um eine Bewertung, um sie zwischen deinen Geräten abzugleichen (deine Entscheidung zur Nutzungsstatistik gehört nicht dazu);</li>
<li>wenn du ein neues Passwort anforderst, einen Hash des Links zum Zurücksetzen, der eine Stunde gültig ist.</li></ul>
<p>Um Versuche zu bremsen, ein Passwort zu erraten, zählt der Server außerdem über einen kurzen Zeitraum die Versuche, sich anzumelden, zu registrieren, ein Passwort zurückzusetzen oder ein Konto zu löschen, je Netzwerkadresse und je E-Mail-Adresse.</p>
<p>Diese Daten dienen ausschließlich dem Betrieb deines Kontos und bleiben gespeichert, solange das Konto besteht. Wenn du das Konto auf dem Kontobildschirm löschst, werden das Konto, seine Sitzungen, seine Links zum Zurücksetzen und die synchronisierte Kopie sofort gelöscht; was auf deinen Geräten gespeichert ist, bleibt dort. Nutzungsstatistik und Bewertungen gehören nicht zum Konto: Wie du sie löschen lassen kannst, steht weiter unten.</p>`,
        },
        {
          id: 'voix',
          title: 'Spracherkennung',
          html: `<p>In der Desktop-App wird der Ton des Mikrofons für die Dauer einer Aufnahme im Arbeitsspeicher gehalten, vom Whisper-Modell auf deinem Computer in Text umgewandelt und danach verworfen. Nichts wird auf die Festplatte geschrieben oder übertragen.</p>
<p>In der Web-Version kann der Browser diese Arbeit nicht leisten: Die Aufnahme wird an unseren Server gesendet, der sie verschriftet und den Text zurückschickt. Sie dient ausschließlich dieser Verschriftung.</p>`,
        },
        {
          id: 'statistiques',
          title: 'Nutzungsstatistik',
          html: `<p>Nur mit deiner Einwilligung hält die App eine Verbindung zu unserem Server, solange sie geöffnet ist, und sendet darüber alle 25 Sekunden ein Lebenszeichen. Für jeden Nutzungszeitraum speichert der Server:</p>
<ul><li>eine Gerätekennung: in der Desktop-App einen Fingerabdruck, der aus der Kennung deines Systems berechnet wird und nichts über deine Hardware verrät; auf der Website eine aus deinem Konto abgeleitete Kennung;</li>
<li>den Namen des Geräts und sein System (zum Beispiel Windows, macOS, Linux oder Web);</li>
<li>den Beginn, das letzte Lebenszeichen und das Ende;</li>
<li>wenn du angemeldet bist, die Nummer deines Kontos und deine E-Mail-Adresse; sonst nichts, was dich erkennbar macht;</li>
<li>das aus deiner Netzwerkadresse abgeleitete Land, wenn deine Einwilligung es umfasst (die heute erbetene tut das). Die Adresse dient nur dazu, beim Öffnen der Verbindung das Land zu bestimmen: Sie wird nie in dieser Statistik gespeichert.</li></ul>
<p>Niemals deine Antworten, deinen Fortschritt oder den Inhalt deiner Listen. Die Einzelheiten werden 90 Tage aufbewahrt; danach wird jeder Tag zu anonymen Summen zusammengefasst (Zahl der Geräte, der Sitzungen und Nutzungsdauer je System und je Land) und die Einzelheiten werden gelöscht.</p>
<p>Du kannst deine Einwilligung jederzeit in den Einstellungen widerrufen: Die App schließt die Verbindung und bittet uns, alle für dieses Gerät gespeicherten Einzelheiten zu löschen. Bist du offline, wird die Bitte beim nächsten Start erneut gesendet. Die bereits berechneten anonymen Summen beziehen sich auf kein Gerät und bleiben bestehen.</p>`,
        },
        {
          id: 'avis',
          title: 'Bewertungen',
          html: `<p>Wenn du eine Bewertung sendest, speichern wir die Sternezahl, deinen Kommentar, das Datum, die Oberflächensprache, das System (Mac, Windows, Linux oder Web), die App-Version, die Gerätekennung und, wenn du angemeldet bist, deine E-Mail-Adresse, damit wir dir antworten können (sie wird nie veröffentlicht).</p>
<p>Eine Bewertung mit 4 oder 5 Sternen kann auf der Talvino-Website veröffentlicht werden, wenn du es wünschst, mit dem Vornamen, den du angibst. Eine Bewertung mit 3 Sternen oder weniger wird nie veröffentlicht, und es wird kein Vorname dazu gespeichert. Bewertungen werden aufbewahrt, bis du uns bittest, sie zu löschen. Deine Antwort auf die Bitte um eine Bewertung (Bewertung gesendet, „Später“ oder „Nicht mehr fragen“) bleibt in der App und folgt deinem Konto, wenn du eines hast.</p>`,
        },
        {
          id: 'techniques',
          title: 'Downloads, Updates und Protokolle',
          html: `<p>Um nach Updates zu suchen und die Stimmen oder das Erkennungsmodell herunterzuladen, kontaktiert die App unsere Server und nennt dabei ihre Version und dein Betriebssystem. Wie bei jeder Verbindung im Internet erfahren unsere Server dabei deine Netzwerkadresse. Sie dient dazu, dir zu antworten, und steht mit dem Datum und der Adresse der angeforderten Seite im technischen Protokoll des Servers, das der Sicherheit und der Fehlersuche dient; wir erstellen daraus keine Statistik.</p>`,
        },
        {
          id: 'droits',
          title: 'Deine Rechte',
          html: `<p>Du kannst Auskunft über deine Daten verlangen, sie berichtigen oder löschen lassen, der Verarbeitung widersprechen oder eine Kopie anfordern (deine Listen lassen sich auch direkt in der App als CSV exportieren). Schreib uns an <a href="mailto:contact@talvino.app">contact@talvino.app</a>; wir antworten innerhalb eines Monats. Du kannst dich außerdem bei der französischen Datenschutzbehörde CNIL (<a href="https://www.cnil.fr">cnil.fr</a>) oder bei der Aufsichtsbehörde deines Landes beschweren.</p>`,
        },
      ],
    },
    ia: {
      name: 'Künstliche Intelligenz',
      sections: [
        {
          id: 'usage',
          title: 'Wo Talvino KI einsetzt',
          html: `<p>Talvino setzt künstliche Intelligenz an genau einer Stelle ein: bei der Spracherkennung im Aussprachespiel und im mündlichen Teil des Einstufungstests. Das quelloffene Modell Whisper „small“ wandelt das Gesagte in Text um; Talvino vergleicht diesen Text dann Wort für Wort nach festen Regeln mit der erwarteten Antwort.</p>`,
        },
        {
          id: 'local',
          title: 'Auf deinem Computer',
          html: `<p>In der Desktop-App wird das Modell einmal heruntergeladen und läuft danach offline auf deinem Computer. Deine Stimme wird nicht zum Trainieren von Modellen verwendet, weder bei uns noch anderswo. In der Web-Version übernimmt unser Server die Verschriftung mit derselben Art von Modell.</p>`,
        },
        {
          id: 'limites',
          title: 'Ihre Grenzen',
          html: `<p>Die Erkennung kann sich irren: Hintergrundgeräusche, ein schwaches Mikrofon, ein starker Akzent oder ein sehr kurzes Wort. Ein „Nicht ganz“ ist kein endgültiges Urteil über deine Aussprache; versuch es noch einmal oder mach einfach weiter. Keine Entscheidung über dich wird von einer KI getroffen: Punkte, Level und Wiederholungen folgen einfachen, bekannten Regeln.</p>`,
        },
        {
          id: 'contenus',
          title: 'Die Inhalte',
          html: `<p>Die Wörter, Sätze und Übungen hat unser Team mithilfe von maschinellen Übersetzungs- und Schreibwerkzeugen erstellt und anschließend geprüft. Während du spielst, wird kein Text erzeugt. Die herunterladbaren Stimmen sind Aufnahmen; ohne sie wird die synthetische Stimme deines Systems verwendet.</p>`,
        },
      ],
    },
    licences: {
      name: 'Lizenzen',
      before: [
        {
          id: 'intro',
          title: 'Freie Software',
          html: `<p>Talvino baut auf hervorragender freier Software und frei lizenzierten Schriften auf. Danke an ihre Autorinnen und Autoren. Hier die wichtigsten, mit ihren Lizenzen.</p>`,
        },
      ],
      table: {
        component: 'Komponente',
        role: 'Aufgabe',
        licence: 'Lizenz',
        roles: {
          vue: 'Oberfläche',
          vueRouter: 'Navigation zwischen den Bildschirmen',
          pinia: 'Zustand der App',
          vueuse: 'Hilfsfunktionen für die Oberfläche',
          tailwind: 'Gestaltung',
          inter: 'Textschrift',
          syne: 'Überschriftenschrift',
          whisper: 'Spracherkennung auf dem Computer',
          whisperModel: 'Spracherkennungsmodell',
          webkit: 'Darstellung der Oberfläche (Linux)',
          gtk: 'Fenster (Linux)',
          portaudio: 'Mikrofonaufnahme',
          curl: 'Downloads',
          openssl: 'Prüfung der Downloads',
          sodium: 'Signaturen und Verschlüsselung',
          zstd: 'Komprimierung',
          json: 'JSON lesen und schreiben',
          boost: 'Hintergrundaufgaben',
        },
        fontsTitle: 'Lizenzen der Schriften',
        fontsIntro: 'Die Schriften Inter und Syne stehen unter der SIL Open Font License 1.1; hier die vollständigen Texte, wie sie den Schriften beiliegen.',
      },
      after: [],
    },
  },
}

export default de
