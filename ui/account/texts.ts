// Texts of the account, as the settings screen shows it.

import type { FeatureTexts } from '../shell/i18n/features'

export const ACCOUNT_TEXTS: FeatureTexts = {
  fr: {
    'acc.title': 'Compte',
    'acc.signedInAs': 'Connecté en tant que',
    'acc.desktopPitch': 'Créez un compte gratuit pour retrouver votre progression, vos listes et vos réglages sur tous vos ordinateurs.',
    'acc.manage': 'Gérer mon compte',
    'acc.connect': 'Se connecter ou créer un compte',
  },
  en: {
    'acc.title': 'Account',
    'acc.signedInAs': 'Signed in as',
    'acc.desktopPitch': 'Create a free account to find your progress, lists and settings on all your computers.',
    'acc.manage': 'Manage my account',
    'acc.connect': 'Sign in or create an account',
  },
  it: {
    'acc.title': 'Account',
    'acc.signedInAs': 'Accesso effettuato come',
    'acc.desktopPitch': 'Crea un account gratuito per ritrovare progressi, liste e impostazioni su tutti i tuoi computer.',
    'acc.manage': 'Gestisci il mio account',
    'acc.connect': 'Accedi o crea un account',
  },
  es: {
    'acc.title': 'Cuenta',
    'acc.signedInAs': 'Sesión iniciada como',
    'acc.desktopPitch': 'Crea una cuenta gratuita para recuperar tu progreso, tus listas y tus ajustes en todos tus ordenadores.',
    'acc.manage': 'Gestionar mi cuenta',
    'acc.connect': 'Iniciar sesión o crear una cuenta',
  },
  de: {
    'acc.title': 'Konto',
    'acc.signedInAs': 'Angemeldet als',
    'acc.desktopPitch': 'Erstellen Sie ein kostenloses Konto, um Fortschritt, Listen und Einstellungen auf allen Ihren Computern zu haben.',
    'acc.manage': 'Mein Konto verwalten',
    'acc.connect': 'Anmelden oder Konto erstellen',
  },
  ru: {
    'acc.title': 'Аккаунт',
    'acc.signedInAs': 'Вы вошли как',
    'acc.desktopPitch': 'Создайте бесплатный аккаунт, чтобы прогресс, списки и настройки были доступны на всех ваших компьютерах.',
    'acc.manage': 'Управление аккаунтом',
    'acc.connect': 'Войти или создать аккаунт',
  },
  nl: {
    'acc.title': 'Account',
    'acc.signedInAs': 'Aangemeld als',
    'acc.desktopPitch': 'Maak een gratis account aan om je voortgang, lijsten en instellingen op al je computers terug te vinden.',
    'acc.manage': 'Mijn account beheren',
    'acc.connect': 'Aanmelden of een account maken',
  },
}
