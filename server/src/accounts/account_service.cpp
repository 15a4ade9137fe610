/*
 * Carries out the account operations declared alongside it. Most entry points normalise the e-mail
 * address, count the attempt against the limits through allowed, validate input and then read or
 * write through the Store. A success that signs someone in opens a session: the random token goes
 * back to the caller and only its digest is stored. A failure comes back as an Outcome with no
 * value, holding an HTTP status and an upper-case code. The injected clock drives rate windows,
 * session times, reset expiry and idle timeouts, so a test clock controls all of them. forgot
 * stores what resetPassword later consumes, and openSession stores what authenticate later looks
 * up.
 */
#include "accounts/account_service.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "accounts/credentials.h"
#include "accounts/reset_mail.h"

namespace talvino::server {
namespace {

// The statuses paired with the codes below: 400 for malformed input, 401 for unknown credentials
// or no account, 403 for a wrong password on an account already identified, 409 for a taken
// address and 429 for exceeded limits.
constexpr int kBadRequest = 400, kUnauthorized = 401, kForbidden = 403, kConflict = 409, kTooMany = 429;

// Registration and reset share this check. The byte cap is tested first, so an oversized password
// is refused as malformed without counting its characters. After that, fewer than
// kMinPasswordLength code points gives WEAK_PASSWORD. An empty result means the password is
// acceptable.
std::optional<AccountError> passwordProblem(const std::string& password) {
  if (password.size() > kMaxPasswordBytes) return AccountError{kBadRequest, "BAD_REQUEST"};
  if (passwordLength(password) < kMinPasswordLength) return AccountError{kBadRequest, "WEAK_PASSWORD"};
  return std::nullopt;
}

}  // namespace

// Whole seconds since the epoch, read from the system clock; this is the clock used outside tests.
std::int64_t systemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// This is an exact, case-sensitive match against the seven interface languages, so "EN" and
// "fr-FR" are refused.
bool isInterfaceLocale(const std::string& locale) {
  for (const char* known : {"fr", "en", "it", "es", "de", "ru", "nl"}) {
    if (locale == known) return true;
  }
  return false;
}

// Every trailing slash is stripped from the base, so appending "/#/compte?reset=" leaves exactly
// one slash; a base ending in two slashes loses both. The decoy hash is computed once here from a
// random token, so building the service costs one password hash.
AccountService::AccountService(Store& store, Mailer& mailer, std::string resetLinkBase, Clock clock,
                               AccountLimits limits)
    : store_(store),
      mailer_(mailer),
      resetLinkBase_(std::move(resetLinkBase)),
      clock_(std::move(clock)),
      limits_(limits),
      decoyHash_(hashPassword(randomToken())) {
  while (!resetLinkBase_.empty() && resetLinkBase_.back() == '/') resetLinkBase_.pop_back();
}

bool AccountService::allowed(const char* action, const AccountLimits::Rule& rule, const std::string& address,
                             const std::string& client) {
  // The current time is rounded down to the start of its window, so all attempts in one window
  // share the same counter keys. With 900-second windows, times 1000 and 1799 both map to 900, and
  // 1800 starts a new count.
  const std::int64_t window = clock_() / rule.windowSeconds * rule.windowSeconds;
  // Both counts go up, so that a client trying many addresses and an address tried from many
  // clients are both held back.
  const std::int64_t byAddress = store_.countAttempt(std::string(action) + ":address:" + address, window);
  const std::int64_t byClient = store_.countAttempt(std::string(action) + ":client:" + client, window);
  // An attempt is counted under both keys even when it ends up refused. The comparison is <=, so
  // with perAddress 10 a returned count of 10 still passes and 11 fails.
  return byAddress <= rule.perAddress && byClient <= rule.perClient;
}

// A fresh token is generated, its digest is stored with the account id and the current time, and
// the plain token is returned inside SignedIn; the store never holds it in plain form.
SignedIn AccountService::openSession(Account account) {
  SignedIn signedIn{std::move(account), randomToken()};
  store_.createSession(tokenDigest(signedIn.token), signedIn.account.id, clock_());
  return signedIn;
}

// The rate limit is counted before any validation, so malformed attempts also use up the
// allowance. Address, terms, password, locale and terms version are all checked before the costly
// hash.
Outcome<SignedIn> AccountService::registerAccount(const Registration& registration, const std::string& client) {
  const std::string email = normaliseEmail(registration.email);
  if (!allowed("register", limits_.registration, email, client)) return Outcome<SignedIn>::failure(kTooMany, "RATE_LIMITED");
  if (!isValidEmail(email)) return Outcome<SignedIn>::failure(kBadRequest, "BAD_EMAIL");
  if (!registration.acceptTerms) return Outcome<SignedIn>::failure(kBadRequest, "TERMS_REQUIRED");
  if (auto problem = passwordProblem(registration.password)) return {std::nullopt, *problem};
  if (!isInterfaceLocale(registration.locale) || registration.termsVersion.empty() ||
      registration.termsVersion.size() > 64) {
    return Outcome<SignedIn>::failure(kBadRequest, "BAD_REQUEST");
  }
  NewAccount account{email,
                     hashPassword(registration.password),
                     registration.locale,
                     registration.termsVersion,
                     registration.noFollowUpEmails,
                     clock_()};
  const auto id = store_.createAccount(account);
  // An empty id from createAccount is reported as a taken address, and the hash already computed
  // is discarded.
  if (!id) return Outcome<SignedIn>::failure(kConflict, "EMAIL_TAKEN");
  // The Account is assembled from the submitted values and the new id rather than read back from
  // the store.
  return {openSession(Account{*id, email, account.passwordHash, account.locale, account.termsVersion,
                              account.noFollowUpEmails}),
          {}};
}

Outcome<SignedIn> AccountService::login(const std::string& rawEmail, const std::string& password,
                                        const std::string& client) {
  const std::string email = normaliseEmail(rawEmail);
  if (!allowed("login", limits_.login, email, client)) return Outcome<SignedIn>::failure(kTooMany, "RATE_LIMITED");
  // A password too long to hash is refused with the same code as a wrong one, before any lookup or
  // hashing.
  if (password.size() > kMaxPasswordBytes) return Outcome<SignedIn>::failure(kUnauthorized, "BAD_CREDENTIALS");
  // An invalid address skips the lookup but still goes through the decoy check below, so the time
  // spent is the same.
  auto account = isValidEmail(email) ? store_.findAccountByEmail(email) : std::nullopt;
  // The same work whether the address exists or not: one full password check.
  const bool matches = verifyPassword(account ? account->passwordHash : decoyHash_, password);
  // A missing account and a wrong password give the same status and code, so the response does not
  // tell whether the address exists.
  if (!account || !matches) return Outcome<SignedIn>::failure(kUnauthorized, "BAD_CREDENTIALS");
  return {openSession(std::move(*account)), {}};
}

Outcome<bool> AccountService::forgot(const std::string& rawEmail, const std::string& client) {
  const std::string email = normaliseEmail(rawEmail);
  if (!allowed("forgot", limits_.forgot, email, client)) return Outcome<bool>::failure(kTooMany, "RATE_LIMITED");
  if (!isValidEmail(email)) return Outcome<bool>::failure(kBadRequest, "BAD_EMAIL");
  const auto account = store_.findAccountByEmail(email);
  // When no account exists, the caller gets the same success as when a message is sent, but no
  // token is stored.
  if (!account) return {true, {}};
  const std::string token = randomToken();
  // The expiry is stored as an absolute time: now plus resetLinkSeconds, which is 3600 by default.
  // Only the digest is stored; the plain token exists only in the link.
  store_.createResetToken(tokenDigest(token), account->id, clock_() + limits_.resetLinkSeconds);
  const std::string link = resetLinkBase_ + "/#/compte?reset=" + token;
  try {
    mailer_.send(resetMessage(account->email, account->locale, link));
  } catch (const std::exception& error) {
    // The learner is told nothing different (that would reveal the account); the operator is.
    std::fprintf(stderr, "talvino-server: reset message for account %lld not sent: %s\n",
                 static_cast<long long>(account->id), error.what());
  }
  return {true, {}};
}

Outcome<SignedIn> AccountService::resetPassword(const std::string& token, const std::string& password) {
  // The password rules are checked before the token is looked up, so a weak password leaves the
  // reset token where it was.
  if (auto problem = passwordProblem(password)) return {std::nullopt, *problem};
  // An empty token never reaches the store. takeResetToken is given the current time along with
  // the digest.
  const auto accountId = token.empty() ? std::nullopt : store_.takeResetToken(tokenDigest(token), clock_());
  auto account = accountId ? store_.findAccount(*accountId) : std::nullopt;
  if (!account) return Outcome<SignedIn>::failure(kBadRequest, "BAD_RESET_LINK");
  account->passwordHash = hashPassword(password);
  store_.setPasswordHash(account->id, account->passwordHash);
  // Whoever knew the old password is signed out everywhere.
  store_.deleteSessionsOf(account->id);
  // The new session is opened after the purge, so the caller stays signed in with the new password
  // while every older session is gone.
  return {openSession(std::move(*account)), {}};
}

void AccountService::logout(const std::string& token) {
  // An empty token is ignored. Any other token is hashed and handed to the store, whether or not
  // it names a session.
  if (!token.empty()) store_.deleteSession(tokenDigest(token));
}

Outcome<bool> AccountService::deleteAccount(std::int64_t accountId, const std::string& password,
                                            const std::string& client) {
  const auto account = store_.findAccount(accountId);
  // The account is looked up before the rate limit because that limit is keyed on the account's
  // stored address.
  if (!account) return Outcome<bool>::failure(kUnauthorized, "NOT_LOGGED_IN");
  if (!allowed("delete", limits_.deletion, account->email, client)) return Outcome<bool>::failure(kTooMany, "RATE_LIMITED");
  // A wrong password gives 403 here rather than 401, because the caller was already identified by
  // accountId.
  if (password.size() > kMaxPasswordBytes || !verifyPassword(account->passwordHash, password)) {
    return Outcome<bool>::failure(kForbidden, "BAD_CREDENTIALS");
  }
  store_.deleteAccount(accountId);
  return {true, {}};
}

Outcome<bool> AccountService::setLocale(std::int64_t accountId, const std::string& locale) {
  // Only the seven interface locales can be stored, the same list that registration accepts.
  if (!isInterfaceLocale(locale)) return Outcome<bool>::failure(kBadRequest, "BAD_REQUEST");
  store_.setLocale(accountId, locale);
  return {true, {}};
}

std::optional<Account> AccountService::authenticate(const std::string& token) {
  // Tokens from randomToken are 64 characters long. Anything empty or longer than 128 is refused
  // without hashing it or touching the store.
  if (token.empty() || token.size() > 128) return std::nullopt;
  const std::int64_t now = clock_();
  // useSession gets the current time and a cutoff of now minus sessionIdleSeconds, which is
  // 7,776,000 seconds with the default of 90 days.
  const auto accountId = store_.useSession(tokenDigest(token), now, now - limits_.sessionIdleSeconds);
  if (!accountId) return std::nullopt;
  return store_.findAccount(*accountId);
}

}  // namespace talvino::server
