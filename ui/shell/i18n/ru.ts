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
  'nav.spelling': 'Правописание',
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
}

export default ru
