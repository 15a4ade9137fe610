/*
 * Builds the password reset e-mail from a fixed table of texts, one row per interface locale. Each
 * row holds a subject plus the body text that goes before and after the link.
 */
#include "accounts/reset_mail.h"

#include <string_view>

namespace talvino::server {
namespace {

// The fields are views of string literals, so the table needs no allocation and can be constexpr.
struct Texts {
  std::string_view locale;
  std::string_view subject;
  std::string_view beforeLink;
  std::string_view afterLink;
};

// The first row is the fallback and must stay French, as the header states. Every body says the
// link works for about an hour, which matches the default resetLinkSeconds of 3600. The blank
// lines around the link put it on a line of its own.
constexpr Texts kTexts[] = {
    {"fr", "Réinitialiser votre mot de passe Talvino",
     "Bonjour,\n\nPour choisir un nouveau mot de passe pour votre compte Talvino, ouvrez ce lien dans l'heure "
     "qui vient :\n\n",
     "\n\nSi vous n'avez rien demandé, ignorez ce message : votre mot de passe reste inchangé.\n\nL'équipe "
     "Talvino\n"},
    {"en", "Reset your Talvino password",
     "Hello,\n\nTo choose a new password for your Talvino account, open this link within the next hour:\n\n",
     "\n\nIf you did not ask for this, ignore this message: your password stays as it is.\n\nThe Talvino team\n"},
    {"it", "Reimposta la password di Talvino",
     "Ciao,\n\nper scegliere una nuova password per il tuo account Talvino, apri questo link entro un'ora:\n\n",
     "\n\nSe non hai chiesto nulla, ignora questo messaggio: la tua password resta invariata.\n\nIl team di "
     "Talvino\n"},
    {"es", "Restablece tu contraseña de Talvino",
     "Hola:\n\nPara elegir una nueva contraseña para tu cuenta de Talvino, abre este enlace durante la próxima "
     "hora:\n\n",
     "\n\nSi no lo has solicitado, ignora este mensaje: tu contraseña no cambia.\n\nEl equipo de Talvino\n"},
    {"de", "Talvino-Passwort zurücksetzen",
     "Hallo,\n\num ein neues Passwort für dein Talvino-Konto festzulegen, öffne diesen Link innerhalb der "
     "nächsten Stunde:\n\n",
     "\n\nWenn du das nicht angefordert hast, ignoriere diese Nachricht: Dein Passwort bleibt unverändert.\n\n"
     "Dein Talvino-Team\n"},
    {"ru", "Сброс пароля Talvino",
     "Здравствуйте!\n\nЧтобы задать новый пароль для вашей учётной записи Talvino, откройте эту ссылку в "
     "течение часа:\n\n",
     "\n\nЕсли вы ничего не запрашивали, просто не обращайте внимания на это письмо: ваш пароль останется "
     "прежним.\n\nКоманда Talvino\n"},
    {"nl", "Je Talvino-wachtwoord opnieuw instellen",
     "Hallo,\n\nOpen deze link binnen het uur om een nieuw wachtwoord voor je Talvino-account te kiezen:\n\n",
     "\n\nHeb je hier niet om gevraagd? Negeer dan dit bericht: je wachtwoord blijft ongewijzigd.\n\nHet "
     "Talvino-team\n"},
};

}  // namespace

MailMessage resetMessage(const std::string& to, const std::string& locale, const std::string& link) {
  // The search starts at the first row and switches on an exact match. "de" picks the German row,
  // while "de-AT" or an empty locale keeps French.
  const Texts* texts = &kTexts[0];
  for (const Texts& candidate : kTexts) {
    if (candidate.locale == locale) texts = &candidate;
  }
  // The link is placed verbatim between the two texts. The subject is base64-encoded later, by
  // formatMessage.
  return MailMessage{to, std::string(texts->subject),
                     std::string(texts->beforeLink) + link + std::string(texts->afterLink)};
}

}  // namespace talvino::server
