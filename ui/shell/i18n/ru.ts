// Russian. Register: "вы". Every plural group has three forms (one, few, many).

import type { InterfaceKey } from './fr'

const ru: Record<InterfaceKey, string> = {
  'lang.fr': 'Французский',
  'lang.en': 'Английский',
  'lang.it': 'Итальянский',
  'lang.es': 'Испанский',
  'lang.de': 'Немецкий',
  'lang.ru': 'Русский',
  'lang.nl': 'Нидерландский',

  'langMid.fr': 'французский',
  'langMid.en': 'английский',
  'langMid.it': 'итальянский',
  'langMid.es': 'испанский',
  'langMid.de': 'немецкий',
  'langMid.ru': 'русский',
  'langMid.nl': 'нидерландский',

  'common.back': 'Назад',
  'common.backHome': 'На главную',
  'common.next': 'Далее',
  'common.replay': 'Играть ещё раз',
  'common.home': 'Главная',
  'common.listen': 'Слушать',
  'common.listenSlow': 'Слушать медленно',
  'common.check': 'Проверить',
  'common.cancel': 'Отмена',
  'common.confirm': 'Подтвердить',
  'common.delete': 'Удалить',
  'common.perfect': 'Отлично!',
  'common.almost': 'Почти!',
  'common.wrong': 'Не совсем…',
  'common.accents': 'Верно — но обратите внимание на диакритические знаки!',
  'common.words': '{n} {n|слово|слова|слов}',
  'common.sentences': '{n} {n|предложение|предложения|предложений}',
  'common.days': '{n} {n|день|дня|дней}',
  'common.unknown': 'Неизвестно',
  'common.by': 'от команды Talvino',

  // #region nav
  'nav.home': 'Главная',
  'nav.cards': 'Карточки',
  'nav.links': 'Сопоставление',
  'nav.sentences': 'Фразы',
  'nav.listen': 'Аудирование',
  'nav.dictation': 'Диктант',
  'nav.spelling': 'Орфография',
  'nav.memory': 'Память',
  'nav.grammar': 'Грамматика',
  'nav.speaking': 'Произношение',
  'nav.lists': 'Мои списки',
  'nav.progress': 'Прогресс',
  'nav.settings': 'Настройки',
  'nav.verbs': 'Неправильные глаголы',
  'nav.account': 'Мой аккаунт',
  'nav.menu': 'Меню',
  // #endregion nav

  // #region header
  'header.speak': 'Родной язык',
  'header.learn': 'Изучаю',
  'header.myLang': 'Мой язык',
  'header.targetLang': 'Изучаемый язык',
  'header.swap': 'Поменять языки местами',
  'header.streak': 'Дней подряд',
  'header.xp': 'Очки опыта',
  'header.level': 'Уровень {n}',
  // #endregion header

  // #region home
  'home.night': 'Привет, полуночник',
  'home.morning': 'Добрый день',
  'home.evening': 'Добрый вечер',
  'home.ready': 'Начнём занятие?',
  'home.subtitle': 'Нескольких минут в день достаточно, чтобы двигаться вперёд.',
  'home.reviewDue': 'Повторить {n} {n|слово|слова|слов}',
  'home.reviewCards': 'Тренировка с карточками',
  'home.listen': 'Тренировка аудирования',
  'home.path.title': 'Ваш путь · пройдено тем: {done} из {total}',
  'home.path.next': 'Следующий шаг',
  'home.path.finished': 'Поздравляем, вы прошли весь путь!',
  'home.path.levelTest': 'Уже есть база? Пройдите тест на уровень',
  'home.path.continue': 'Продолжить',
  'home.goal.title': 'Цель на день',
  'home.goal.progress': '{xp} / {goal} XP',
  'home.goal.reached': 'Цель достигнута!',
  'home.streak.title': 'Серия',
  'home.streak.unit': '{n|день|дня|дней}',
  'home.streak.hint': 'Занимайтесь каждый день, чтобы не прервать серию.',
  'home.level.title': 'Уровень {n}',
  'home.level.toNext': '{xp} / 100 XP до следующего уровня',
  'home.games': 'Все игры',
  // #endregion home

  // #region splash
  'splash.tagline': 'Изучайте языки играючи',
  // #endregion splash

  // #region legal
  'legal.title': 'Правовая информация',
  'legal.back': 'Назад',
  'legal.close': 'Закрыть',
  // #endregion legal

  // --- game ---
  'game.cartes.name': 'Карточки',
  'game.cartes.skill': 'Запоминать',
  'game.cartes.desc': 'Переворачивайте карточки и повторяйте слова по системе интервальных повторений.',
  'game.liens.name': 'Соответствия',
  'game.liens.skill': 'Сопоставлять',
  'game.liens.desc': 'Соедините каждое слово с его переводом.',
  'game.traduction.name': 'Перевод фраз',
  'game.traduction.skill': 'Строить',
  'game.traduction.desc': 'Соберите или напечатайте перевод целых предложений.',
  'game.ecoute.name': 'Аудирование',
  'game.ecoute.skill': 'Понимать',
  'game.ecoute.desc': 'Прослушайте слово и найдите его значение.',
  'game.dictee.name': 'Диктант',
  'game.dictee.skill': 'Писать',
  'game.dictee.desc': 'Прослушайте предложение и запишите его без ошибок.',
  'game.orthographe.name': 'Орфография',
  'game.orthographe.skill': 'Писать грамотно',
  'game.orthographe.desc': 'Прочитайте слово на своём языке и напишите его без ошибок на изучаемом языке.',
  'game.memoire.name': 'Память',
  'game.memoire.skill': 'Находить',
  'game.memoire.desc': 'Найдите пары «слово — перевод» за минимальное число ходов.',
  'game.grammaire.name': 'Грамматика',
  'game.production.name': 'Устная речь',
  // --- end game ---

  // --- shell ---
  'shell.great': 'Великолепно!',
  'shell.good': 'Отличная игра!',
  'shell.start': 'Хорошее начало, продолжайте!',
  'shell.courage': 'Не сдавайтесь, всё получится!',
  'shell.rightAnswers': 'правильных ответов ({pct} %)',
  'shell.progress': 'Прогресс игры',
  // --- end shell ---

  // --- picker ---
  'picker.themes': '{n} {n|тема|темы|тем}',
  'picker.default': 'Выбрать тему',
  // --- end picker ---

  // --- cat ---
  'cat.Les essentiels': 'Самое главное',
  'cat.Les personnes': 'Люди',
  'cat.La vie quotidienne': 'Повседневная жизнь',
  'cat.Voyager et sortir': 'Путешествия и досуг',
  'cat.Niveau C1': 'Уровень C1',
  'cat.La nature': 'Природа',
  'cat.Communiquer': 'Общение',
  'cat.Niveau B2': 'Уровень B2',
  'cat.Mes listes': 'Мои списки',
  'cat.Règles': 'Правила',
  // --- end cat ---

  // --- cards ---
  'cards.previous': 'Предыдущая карточка',
  'cards.reverse': 'Поменять направление карточек',
  'cards.clickFlip': 'Нажмите, чтобы перевернуть',
  'cards.spaceFlip': 'Пробел — перевернуть карточку',
  'cards.again': 'Повторить',
  'cards.knew': 'Знаю',
  'cards.dueBanner': '🔁 Повторение дня: {n} {n|слово|слова|слов} к повторению по всем темам.',
  'cards.backToTheme': 'Вернуться к теме',
  'cards.reviewBanner': '🔁 {n} {n|карточка|карточки|карточек} к повторению в этой теме, в случайном порядке.',
  'cards.wholeTheme': 'Вся тема',
  'cards.nothingDue': 'Сейчас повторять нечего — вы всё повторили!',
  // --- end cards ---

  // --- speech: resources and voices ---
  'res.size': '{size} МБ',
  'res.error': 'Не удалось загрузить: проверьте подключение к интернету и попробуйте снова. Загрузка продолжится с того места, где остановилась.',
  'res.offline': 'Не удаётся связаться с сервером Talvino: проверьте подключение к интернету.',
  'res.retry': 'Повторить',
  'set.voiceFallback': 'Встроенный голос не найден: используется системный голос ({name})',
  'set.voiceMissing': 'Голос ещё не загружен',
  // --- end speech ---
}

export default ru
