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
}

export default ru
