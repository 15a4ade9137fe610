#pragma once
// Accounts: registration, sign-in, sessions, password reset and deletion, with their failures as
// the upper-case codes the interface knows. Every call may block (password hashing, database,
// e-mail) and runs off the server's network threads.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "accounts/mailer.h"
#include "storage/store.h"

namespace talvino::server {

// Seconds since the epoch; replaceable so that expiry can be tested.
using Clock = std::function<std::int64_t()>;
std::int64_t systemSeconds();

struct AccountLimits {
  std::int64_t sessionIdleSeconds = 90 * 24 * 3600;
  std::int64_t resetLinkSeconds = 3600;
  // Attempts per window, per e-mail address and per client address.
  struct Rule {
    std::int64_t perAddress;
    std::int64_t perClient;
    std::int64_t windowSeconds;
  };
  Rule login{10, 50, 15 * 60};
  Rule registration{5, 10, 3600};
  Rule forgot{3, 20, 3600};
  Rule deletion{10, 50, 15 * 60};
};

// A failure: the HTTP status and the code sent as `statusMessage`.
struct AccountError {
  int status = 400;
  std::string code;
};

struct SignedIn {
  Account account;
  std::string token;  // returned once, stored only as its digest
};

template <class Value>
struct Outcome {
  std::optional<Value> value;
  AccountError error;  // when there is no value
  static Outcome failure(int status, std::string code) { return {std::nullopt, {status, std::move(code)}}; }
};

struct Registration {
  std::string email;
  std::string password;
  std::string locale;
  bool acceptTerms = false;
  std::string termsVersion;
  bool noFollowUpEmails = false;
};

bool isInterfaceLocale(const std::string& locale);

class AccountService {
 public:
  // `resetLinkBase` is the web origin; a reset link is it followed by "/#/compte?reset=TOKEN".
  AccountService(Store& store, Mailer& mailer, std::string resetLinkBase, Clock clock, AccountLimits limits = {});

  Outcome<SignedIn> registerAccount(const Registration& registration, const std::string& client);
  Outcome<SignedIn> login(const std::string& email, const std::string& password, const std::string& client);
  // Succeeds whether or not the address has an account, so that it reveals nothing.
  Outcome<bool> forgot(const std::string& email, const std::string& client);
  Outcome<SignedIn> resetPassword(const std::string& token, const std::string& password);
  void logout(const std::string& token);
  Outcome<bool> deleteAccount(std::int64_t accountId, const std::string& password, const std::string& client);
  Outcome<bool> setLocale(std::int64_t accountId, const std::string& locale);

  // The signed-in account of a session token, or nothing.
  std::optional<Account> authenticate(const std::string& token);
  std::int64_t now() const { return clock_(); }

 private:
  bool allowed(const char* action, const AccountLimits::Rule& rule, const std::string& address,
               const std::string& client);
  SignedIn openSession(Account account);

  Store& store_;
  Mailer& mailer_;
  std::string resetLinkBase_;
  Clock clock_;
  AccountLimits limits_;
  // Checked when an address has no account, so that a failed sign-in takes the same time either way.
  std::string decoyHash_;
};

}  // namespace talvino::server
