// The gloss table: each French gloss shown under a prompt (a noun of an article item, the
// sentence of a past or comparative item) with its six translations. Rows are written here once
// and enter the table when an item uses them, so the table holds exactly the glosses in use.

import { tableBuilder } from './families'
import type { TableRow } from './types'

const builder = tableBuilder()

/** The rows in use, in order of first use. */
export const GLOSS_ROWS: readonly TableRow[] = builder.table

/** Puts a row in the table (once) and gives its French text, the item's gloss. */
export function gloss(row: TableRow): string {
  return builder.row(...row)
}

type Rows = Readonly<Record<string, TableRow>>

/** Nouns glossing article items. */
export const NOUN: Rows = {
  pomme: ['pomme', 'apple', 'mela', 'manzana', 'Apfel', 'яблоко', 'appel'],
  œuf: ['œuf', 'egg', 'uovo', 'huevo', 'Ei', 'яйцо', 'ei'],
  heure: ['heure', 'hour', 'ora', 'hora', 'Stunde', 'час', 'uur'],
  parapluie: ['parapluie', 'umbrella', 'ombrello', 'paraguas', 'Regenschirm', 'зонт', 'paraplu'],
  université: ['université', 'university', 'università', 'universidad', 'Universität', 'университет', 'universiteit'],
  livre: ['livre', 'book', 'libro', 'libro', 'Buch', 'книга', 'boek'],
  orange: ['orange', 'orange', 'arancia', 'naranja', 'Orange', 'апельсин', 'sinaasappel'],
  maison: ['maison', 'house', 'casa', 'casa', 'Haus', 'дом', 'huis'],
  éléphant: ['éléphant', 'elephant', 'elefante', 'elefante', 'Elefant', 'слон', 'olifant'],
  uniforme: ['uniforme', 'uniform', 'uniforme', 'uniforme', 'Uniform', 'форма', 'uniform'],
  chien: ['chien', 'dog', 'cane', 'perro', 'Hund', 'собака', 'hond'],
  île: ['île', 'island', 'isola', 'isla', 'Insel', 'остров', 'eiland'],
  chat: ['chat', 'cat', 'gatto', 'gato', 'Katze', 'кот', 'kat'],
  sacADos: ['sac à dos', 'rucksack', 'zaino', 'mochila', 'Rucksack', 'рюкзак', 'rugzak'],
  étudiant: ['étudiant', 'student', 'studente', 'estudiante', 'Student', 'студент', 'student'],
  soleil: ['soleil', 'sun', 'sole', 'sol', 'Sonne', 'солнце', 'zon'],
  lune: ['lune', 'moon', 'luna', 'luna', 'Mond', 'луна', 'maan'],
  miroir: ['miroir', 'mirror', 'specchio', 'espejo', 'Spiegel', 'зеркало', 'spiegel'],
  fenêtre: ['fenêtre', 'window', 'finestra', 'ventana', 'Fenster', 'окно', 'raam'],
  table: ['table', 'table', 'tavolo', 'mesa', 'Tisch', 'стол', 'tafel'],
  main: ['main', 'hand', 'mano', 'mano', 'Hand', 'рука', 'hand'],
  jour: ['jour', 'day', 'giorno', 'día', 'Tag', 'день', 'dag'],
  eau: ['eau', 'water', 'acqua', 'agua', 'Wasser', 'вода', 'water'],
  ville: ['ville', 'city', 'città', 'ciudad', 'Stadt', 'город', 'stad'],
  fille: ['fille', 'girl', 'ragazza', 'chica', 'Mädchen', 'девочка', 'meisje'],
  fleur: ['fleur', 'flower', 'fiore', 'flor', 'Blume', 'цветок', 'bloem'],
  mère: ['mère', 'mother', 'madre', 'madre', 'Mutter', 'мать', 'moeder'],
  voiture: ['voiture', 'car', 'macchina', 'coche', 'Auto', 'машина', 'auto'],
  lettre: ['lettre', 'letter', 'lettera', 'carta', 'Brief', 'письмо', 'brief'],
  famille: ['famille', 'family', 'famiglia', 'familia', 'Familie', 'семья', 'familie'],
  chaise: ['chaise', 'chair', 'sedia', 'silla', 'Stuhl', 'стул', 'stoel'],
  lait: ['lait', 'milk', 'latte', 'leche', 'Milch', 'молоко', 'melk'],
  problème: ['problème', 'problem', 'problema', 'problema', 'Problem', 'проблема', 'probleem'],
  train: ['train', 'train', 'treno', 'tren', 'Zug', 'поезд', 'trein'],
  arbre: ['arbre', 'tree', 'albero', 'árbol', 'Baum', 'дерево', 'boom'],
  cuillère: ['cuillère', 'spoon', 'cucchiaio', 'cuchara', 'Löffel', 'ложка', 'lepel'],
  clé: ['clé', 'key', 'chiave', 'llave', 'Schlüssel', 'ключ', 'sleutel'],
  jardin: ['jardin', 'garden', 'giardino', 'jardín', 'Garten', 'сад', 'tuin'],
  sac: ['sac', 'bag', 'borsa', 'bolso', 'Tasche', 'сумка', 'tas'],
  pont: ['pont', 'bridge', 'ponte', 'puente', 'Brücke', 'мост', 'brug'],
  horloge: ['horloge', 'clock', 'orologio', 'reloj', 'Uhr', 'часы', 'klok'],
  lit: ['lit', 'bed', 'letto', 'cama', 'Bett', 'кровать', 'bed'],
  couteau: ['couteau', 'knife', 'coltello', 'cuchillo', 'Messer', 'нож', 'mes'],
  téléphone: ['téléphone', 'telephone', 'telefono', 'teléfono', 'Telefon', 'телефон', 'telefoon'],
  valise: ['valise', 'suitcase', 'valigia', 'maleta', 'Koffer', 'чемодан', 'koffer'],
  soupe: ['soupe', 'soup', 'zuppa', 'sopa', 'Suppe', 'суп', 'soep'],
  poisson: ['poisson', 'fish', 'pesce', 'pez', 'Fisch', 'рыба', 'vis'],
  école: ['école', 'school', 'scuola', 'escuela', 'Schule', 'школа', 'school'],
  semaine: ['semaine', 'week', 'settimana', 'semana', 'Woche', 'неделя', 'week'],
  mer: ['mer', 'sea', 'mare', 'mar', 'Meer', 'море', 'zee'],
  fauteuil: ['fauteuil', 'armchair', 'poltrona', 'sillón', 'Sessel', 'кресло', 'fauteuil'],
  enfant: ['enfant', 'child', 'bambino', 'niño', 'Kind', 'ребёнок', 'kind'],
  rue: ['rue', 'street', 'strada', 'calle', 'Straße', 'улица', 'straat'],
  église: ['église', 'church', 'chiesa', 'iglesia', 'Kirche', 'церковь', 'kerk'],
  cheval: ['cheval', 'horse', 'cavallo', 'caballo', 'Pferd', 'лошадь', 'paard'],
  oiseau: ['oiseau', 'bird', 'uccello', 'pájaro', 'Vogel', 'птица', 'vogel'],
  verre: ['verre', 'glass', 'bicchiere', 'vaso', 'Glas', 'стакан', 'glas'],
  porte: ['porte', 'door', 'porta', 'puerta', 'Tür', 'дверь', 'deur'],
  forêt: ['forêt', 'forest', 'bosco', 'bosque', 'Wald', 'лес', 'bos'],
  vache: ['vache', 'cow', 'mucca', 'vaca', 'Kuh', 'корова', 'koe'],
  chaton: ['chaton', 'kitten', 'gattino', 'gatito', 'Kätzchen', 'котёнок', 'katje'],
  vélo: ['vélo', 'bicycle', 'bicicletta', 'bicicleta', 'Fahrrad', 'велосипед', 'fiets'],
}

/** Sentences glossing past-tense items. */
export const PAST: Rows = {
  marché: ['Hier, je suis allé au marché.', 'Yesterday I went to the market.', 'Ieri sono andato al mercato.', 'Ayer fui al mercado.', 'Gestern bin ich auf den Markt gegangen.', 'Вчера я ходил на рынок.', 'Gisteren ben ik naar de markt gegaan.'],
  pizza: ['Nous avons mangé une pizza.', 'We ate a pizza.', 'Abbiamo mangiato una pizza.', 'Comimos una pizza.', 'Wir haben eine Pizza gegessen.', 'Мы съели пиццу.', 'We hebben een pizza gegeten.'],
  robe: ['Elle a acheté une robe.', 'She bought a dress.', 'Ha comprato un vestito.', 'Compró un vestido.', 'Sie hat ein Kleid gekauft.', 'Она купила платье.', 'Ze heeft een jurk gekocht.'],
  football: ['Ils ont joué au football.', 'They played football.', 'Hanno giocato a calcio.', 'Jugaron al fútbol.', 'Sie haben Fußball gespielt.', 'Они играли в футбол.', 'Ze hebben gevoetbald.'],
  film: ['J\'ai vu un film.', 'I saw a film.', 'Ho visto un film.', 'Vi una película.', 'Ich habe einen Film gesehen.', 'Я посмотрел фильм.', 'Ik heb een film gezien.'],
  lettre: ['Tu as écrit une lettre.', 'You wrote a letter.', 'Hai scritto una lettera.', 'Escribiste una carta.', 'Du hast einen Brief geschrieben.', 'Ты написал письмо.', 'Je hebt een brief geschreven.'],
  café: ['Il a bu un café.', 'He drank a coffee.', 'Ha bevuto un caffè.', 'Bebió un café.', 'Er hat einen Kaffee getrunken.', 'Он выпил кофе.', 'Hij heeft een koffie gedronken.'],
  retard: ['Nous sommes arrivés en retard.', 'We arrived late.', 'Siamo arrivati in ritardo.', 'Llegamos tarde.', 'Wir sind zu spät gekommen.', 'Мы пришли поздно.', 'We zijn te laat aangekomen.'],
  livre: ['J\'ai lu un livre.', 'I read a book.', 'Ho letto un libro.', 'Leí un libro.', 'Ich habe ein Buch gelesen.', 'Я прочитал книгу.', 'Ik heb een boek gelezen.'],
  huitHeures: ['Elle est partie à huit heures.', 'She left at eight o\'clock.', 'È partita alle otto.', 'Se fue a las ocho.', 'Sie ist um acht Uhr gegangen.', 'Она ушла в восемь часов.', 'Ze is om acht uur vertrokken.'],
  travail: ['Nous avons travaillé toute la journée.', 'We worked all day.', 'Abbiamo lavorato tutto il giorno.', 'Trabajamos todo el día.', 'Wir haben den ganzen Tag gearbeitet.', 'Мы работали весь день.', 'We hebben de hele dag gewerkt.'],
  sommeil: ['J\'ai dormi huit heures.', 'I slept for eight hours.', 'Ho dormito otto ore.', 'Dormí ocho horas.', 'Ich habe acht Stunden geschlafen.', 'Я спал восемь часов.', 'Ik heb acht uur geslapen.'],
  train: ['Ils ont pris le train.', 'They took the train.', 'Hanno preso il treno.', 'Tomaron el tren.', 'Sie haben den Zug genommen.', 'Они поехали на поезде.', 'Ze hebben de trein genomen.'],
  devoirs: ['Tu as fait tes devoirs.', 'You did your homework.', 'Hai fatto i compiti.', 'Hiciste los deberes.', 'Du hast deine Hausaufgaben gemacht.', 'Ты сделал уроки.', 'Je hebt je huiswerk gemaakt.'],
  chanson: ['Elle a chanté une chanson.', 'She sang a song.', 'Ha cantato una canzone.', 'Cantó una canción.', 'Sie hat ein Lied gesungen.', 'Она спела песню.', 'Ze heeft een lied gezongen.'],
  pluie: ['Hier, il a plu.', 'It rained yesterday.', 'Ieri è piovuto.', 'Ayer llovió.', 'Gestern hat es geregnet.', 'Вчера шёл дождь.', 'Gisteren heeft het geregend.'],
  koken: ['Hier, j\'ai cuisiné des pâtes.', 'Yesterday I cooked pasta.', 'Ieri ho cucinato la pasta.', 'Ayer cociné pasta.', 'Gestern habe ich Nudeln gekocht.', 'Вчера я приготовил пасту.', 'Gisteren heb ik pasta gekookt.'],
  cartes: ['Nous avons joué à un jeu de société.', 'We played a board game.', 'Abbiamo fatto un gioco da tavolo.', 'Jugamos a un juego de mesa.', 'Wir haben ein Brettspiel gespielt.', 'Мы играли в настольную игру.', 'Wij hebben een bordspel gespeeld.'],
  plage: ['Elle est allée à la plage.', 'She went to the beach.', 'È andata in spiaggia.', 'Fue a la playa.', 'Sie ist an den Strand gegangen.', 'Она пошла на пляж.', 'Zij is naar het strand gegaan.'],
  venuEnTrain: ['Je suis venu en train.', 'I came by train.', 'Sono venuto in treno.', 'Vine en tren.', 'Ich bin mit dem Zug gekommen.', 'Я приехал на поезде.', 'Ik ben met de trein gekomen.'],
  achatMaison: ['Ils ont acheté une maison.', 'They bought a house.', 'Hanno comprato una casa.', 'Compraron una casa.', 'Sie haben ein Haus gekauft.', 'Они купили дом.', 'Ze hebben een huis gekocht.'],
  thé: ['Tu as bu du thé.', 'You drank tea.', 'Hai bevuto del tè.', 'Bebiste té.', 'Du hast Tee getrunken.', 'Ты выпил чаю.', 'Je hebt thee gedronken.'],
  restés: ['Nous sommes restés à la maison.', 'We stayed at home.', 'Siamo rimasti a casa.', 'Nos quedamos en casa.', 'Wir sind zu Hause geblieben.', 'Мы остались дома.', 'Wij zijn thuis gebleven.'],
  jardin: ['Il a travaillé dans le jardin.', 'He worked in the garden.', 'Ha lavorato in giardino.', 'Trabajó en el jardín.', 'Er hat im Garten gearbeitet.', 'Он работал в саду.', 'Hij heeft in de tuin gewerkt.'],
}

/** Sentences glossing comparative items. */
export const COMP: Rows = {
  frère: ['Mon frère est plus grand que moi.', 'My brother is taller than me.', 'Mio fratello è più alto di me.', 'Mi hermano es más alto que yo.', 'Mein Bruder ist größer als ich.', 'Мой брат выше меня.', 'Mijn broer is groter dan ik.'],
  livre: ['Ce livre est plus intéressant que le film.', 'This book is more interesting than the film.', 'Questo libro è più interessante del film.', 'Este libro es más interesante que la película.', 'Dieses Buch ist interessanter als der Film.', 'Эта книга интереснее фильма.', 'Dit boek is interessanter dan de film.'],
  chaleur: ['Aujourd\'hui, il fait plus chaud qu\'hier.', 'Today it is hotter than yesterday.', 'Oggi fa più caldo di ieri.', 'Hoy hace más calor que ayer.', 'Heute ist es wärmer als gestern.', 'Сегодня теплее, чем вчера.', 'Vandaag is het warmer dan gisteren.'],
  gâteau: ['Ce gâteau est meilleur que l\'autre.', 'This cake is better than the other one.', 'Questa torta è migliore dell\'altra.', 'Este pastel es mejor que el otro.', 'Dieser Kuchen ist besser als der andere.', 'Этот торт лучше, чем тот.', 'Deze taart is beter dan de andere.'],
  train: ['Le train est plus rapide que le bus.', 'The train is faster than the bus.', 'Il treno è più veloce dell\'autobus.', 'El tren es más rápido que el autobús.', 'Der Zug ist schneller als der Bus.', 'Поезд быстрее автобуса.', 'De trein is sneller dan de bus.'],
  sœur: ['Ma sœur est aussi grande que moi.', 'My sister is as tall as me.', 'Mia sorella è alta come me.', 'Mi hermana es tan alta como yo.', 'Meine Schwester ist so groß wie ich.', 'Моя сестра такая же высокая, как я.', 'Mijn zus is even groot als ik.'],
  maison: ['Cette maison est plus petite que la nôtre.', 'This house is smaller than ours.', 'Questa casa è più piccola della nostra.', 'Esta casa es más pequeña que la nuestra.', 'Dieses Haus ist kleiner als unseres.', 'Этот дом меньше нашего.', 'Dit huis is kleiner dan het onze.'],
  ami: ['Il est plus âgé que son ami.', 'He is older than his friend.', 'È più vecchio del suo amico.', 'Es mayor que su amigo.', 'Er ist älter als sein Freund.', 'Он старше своего друга.', 'Hij is ouder dan zijn vriend.'],
  pire: ['Le film était pire que le livre.', 'The film was worse than the book.', 'Il film era peggiore del libro.', 'La película era peor que el libro.', 'Der Film war schlechter als das Buch.', 'Фильм был хуже книги.', 'De film was slechter dan het boek.'],
  thé: ['Le café est moins cher que le thé.', 'Coffee is cheaper than tea.', 'Il caffè costa meno del tè.', 'El café es más barato que el té.', 'Kaffee ist billiger als Tee.', 'Кофе дешевле чая.', 'Koffie is goedkoper dan thee.'],
  anglais: ['Elle parle mieux anglais que moi.', 'She speaks English better than me.', 'Parla inglese meglio di me.', 'Habla inglés mejor que yo.', 'Sie spricht besser Englisch als ich.', 'Она говорит по-английски лучше меня.', 'Ze spreekt beter Engels dan ik.'],
  rue: ['Cette rue est plus longue que l\'autre.', 'This street is longer than the other one.', 'Questa strada è più lunga dell\'altra.', 'Esta calle es más larga que la otra.', 'Diese Straße ist länger als die andere.', 'Эта улица длиннее той.', 'Deze straat is langer dan de andere.'],
  paris: ['Paris est plus grand que Lyon.', 'Paris is bigger than Lyon.', 'Parigi è più grande di Lione.', 'París es más grande que Lyon.', 'Paris ist größer als Lyon.', 'Париж больше Лиона.', 'Parijs is groter dan Lyon.'],
  père: ['Mon père est plus âgé que ma mère.', 'My father is older than my mother.', 'Mio padre è più vecchio di mia madre.', 'Mi padre es mayor que mi madre.', 'Mein Vater ist älter als meine Mutter.', 'Мой отец старше моей матери.', 'Mijn vader is ouder dan mijn moeder.'],
  voiture: ['Cette voiture est plus chère que l\'autre.', 'This car is more expensive than the other one.', 'Questa macchina è più cara dell\'altra.', 'Este coche es más caro que el otro.', 'Dieses Auto ist teurer als das andere.', 'Эта машина дороже, чем та.', 'Deze auto is duurder dan de andere.'],
  mer: ['La mer est plus froide que la piscine.', 'The sea is colder than the swimming pool.', 'Il mare è più freddo della piscina.', 'El mar está más frío que la piscina.', 'Das Meer ist kälter als das Schwimmbad.', 'Море холоднее, чем бассейн.', 'De zee is kouder dan het zwembad.'],
  vélo: ['Mon vélo est meilleur que le tien.', 'My bike is better than yours.', 'La mia bici è migliore della tua.', 'Mi bici es mejor que la tuya.', 'Mein Fahrrad ist besser als deins.', 'Мой велосипед лучше твоего.', 'Mijn fiets is beter dan die van jou.'],
  anna: ['Anna est aussi grande que Tom.', 'Anna is as tall as Tom.', 'Anna è alta quanto Tom.', 'Anna es tan alta como Tom.', 'Anna ist so groß wie Tom.', 'Анна такого же роста, как Том.', 'Anna is even groot als Tom.'],
  chemin: ['Le chemin est plus long que prévu.', 'The way is longer than expected.', 'La strada è più lunga del previsto.', 'El camino es más largo de lo previsto.', 'Der Weg ist länger als gedacht.', 'Дорога длиннее, чем мы думали.', 'De weg is langer dan gedacht.'],
  musée: ['Ce musée est plus intéressant que l\'autre.', 'This museum is more interesting than the other one.', 'Questo museo è più interessante dell\'altro.', 'Este museo es más interesante que el otro.', 'Dieses Museum ist interessanter als das andere.', 'Этот музей интереснее, чем тот.', 'Dit museum is interessanter dan het andere.'],
  petit: ['Je suis plus petit que mon frère.', 'I am shorter than my brother.', 'Sono più basso di mio fratello.', 'Soy más bajo que mi hermano.', 'Ich bin kleiner als mein Bruder.', 'Я ниже своего брата.', 'Ik ben kleiner dan mijn broer.'],
}
