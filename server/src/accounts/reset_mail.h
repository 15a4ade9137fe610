#pragma once
// The password reset message, in the account's language.
#include <string>

#include "accounts/mailer.h"

namespace talvino::server {

// `locale` is one of fr, en, it, es, de, ru, nl (anything else reads French); `link` the address
// that opens the new-password form.
MailMessage resetMessage(const std::string& to, const std::string& locale, const std::string& link);

}  // namespace talvino::server
