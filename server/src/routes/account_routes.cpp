/*
 * Registers the account endpoints on ApiRoutes. Body-taking handlers read the body with jsonBody
 * and pull fields with text and flag. They then call AccountService on the thread pool through
 * onPool, and an outcome without a value becomes its error's status and code. Routes that open a
 * session answer through signedInReply, which returns the token in the body and also sets it as a
 * cookie. Routes that end a session send an emptied cookie, and routes bound to an account first
 * resolve the caller with requestAccount.
 */
#include "routes/account_routes.h"

#include "http/responses.h"

namespace talvino::server {
namespace {

using nlohmann::json;

// A missing or non-string member yields an empty string, so checking required fields is left to
// AccountService.
std::string text(const json& body, const char* name) {
  const auto member = body.find(name);
  return member != body.end() && member->is_string() ? member->get<std::string>() : std::string();
}

// Only a JSON true counts; the text "true" or the number 1 reads as false.
bool flag(const json& body, const char* name) {
  const auto member = body.find(name);
  return member != body.end() && member->is_boolean() && member->get<bool>();
}

// The error's numeric status is cast directly to an HTTP status, so AccountError carries the
// status code itself.
Response failure(const AccountError& error) { return errorResponse(static_cast<http::status>(error.status), error.code); }

Response badBody() { return errorResponse(http::status::bad_request, "BAD_REQUEST"); }

Response signedInReply(const SignedIn& signedIn, const ApiSettings& settings, std::int64_t sessionSeconds) {
  Response response = jsonResponse(http::status::ok, json{{"user", userJson(signedIn.account)}, {"token", signedIn.token}});
  response.set(http::field::set_cookie, sessionCookie(signedIn.token, settings, sessionSeconds));
  // no-store keeps the reply, which carries the token in its body, out of caches.
  response.set(http::field::cache_control, "no-store");
  return response;
}

Response clearedSession(const ApiSettings& settings) {
  Response response = jsonResponse(http::status::ok, json::object());
  // An empty token with Max-Age=0 makes the browser delete the session cookie.
  response.set(http::field::set_cookie, sessionCookie("", settings, 0));
  return response;
}

}  // namespace

json userJson(const Account& account) {
  return json{{"id", account.id}, {"email", account.email}, {"locale", account.locale}};
}

std::optional<Account> requestAccount(AccountService& accounts, const Request& request) {
  return accounts.authenticate(sessionToken(request));
}

void addAccountRoutes(ApiRoutes& routes, AccountService& accounts, boost::asio::thread_pool& pool) {
  const ApiSettings settings = routes.settings();
  // The cookie lifetime comes from the idle timeout of a default AccountLimits, not from anything
  // read per request.
  const std::int64_t sessionSeconds = AccountLimits{}.sessionIdleSeconds;
  // Wraps a synchronous handler so that it runs on the pool. The request is captured by reference,
  // so it must stay alive until the reply is sent.
  const auto post = [&](const std::string& path, std::function<Response(const Request&)> work) {
    routes.add(http::verb::post, path, [&pool, work](const Request& request, std::string_view, Reply reply) {
      onPool(pool, request, std::move(reply), [&request, work] { return work(request); });
    });
  };

  // The six fields follow Registration's member order. acceptTerms and noFollowUpEmails are false
  // unless they are sent as JSON booleans.
  post("/api/auth/register", [&accounts, settings, sessionSeconds](const Request& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody();
    Registration registration{text(*body, "email"),        text(*body, "password"),      text(*body, "locale"),
                              flag(*body, "acceptTerms"), text(*body, "termsVersion"), flag(*body, "noFollowUpEmails")};
    const auto outcome = accounts.registerAccount(registration, clientAddress(request));
    if (!outcome.value) return failure(outcome.error);
    return signedInReply(*outcome.value, settings, sessionSeconds);
  });

  post("/api/auth/login", [&accounts, settings, sessionSeconds](const Request& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody();
    const auto outcome = accounts.login(text(*body, "email"), text(*body, "password"), clientAddress(request));
    if (!outcome.value) return failure(outcome.error);
    return signedInReply(*outcome.value, settings, sessionSeconds);
  });

  // Success answers with an empty object and opens no session.
  post("/api/auth/forgot", [&accounts](const Request& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody();
    const auto outcome = accounts.forgot(text(*body, "email"), clientAddress(request));
    if (!outcome.value) return failure(outcome.error);
    return jsonResponse(http::status::ok, json::object());
  });

  post("/api/auth/reset", [&accounts, settings, sessionSeconds](const Request& request) {
    const auto body = jsonBody(request);
    if (!body) return badBody();
    // A successful reset signs the caller in and sets a new session cookie.
    const auto outcome = accounts.resetPassword(text(*body, "token"), text(*body, "password"));
    if (!outcome.value) return failure(outcome.error);
    return signedInReply(*outcome.value, settings, sessionSeconds);
  });

  // Logout needs no JSON body, and the outcome of logout is not checked. The cookie is therefore
  // always cleared, even when the token is empty or unknown.
  post("/api/auth/logout", [&accounts, settings](const Request& request) {
    accounts.logout(sessionToken(request));
    return clearedSession(settings);
  });

  // The session is checked before the body is read, so a caller without a session gets a 401 even
  // when the body is bad. The password from the body goes to AccountService to be checked.
  routes.add(http::verb::delete_, "/api/auth/account", [&accounts, &pool, settings](const Request& request,
                                                                                    std::string_view, Reply reply) {
    onPool(pool, request, std::move(reply), [&accounts, &request, settings] {
      const auto account = requestAccount(accounts, request);
      if (!account) return errorResponse(http::status::unauthorized, "NOT_LOGGED_IN");
      const auto body = jsonBody(request);
      if (!body) return badBody();
      const auto outcome = accounts.deleteAccount(account->id, text(*body, "password"), clientAddress(request));
      if (!outcome.value) return failure(outcome.error);
      return clearedSession(settings);
    });
  });

  routes.add(http::verb::put, "/api/auth/locale", [&accounts, &pool](const Request& request, std::string_view,
                                                                      Reply reply) {
    onPool(pool, request, std::move(reply), [&accounts, &request] {
      const auto account = requestAccount(accounts, request);
      if (!account) return errorResponse(http::status::unauthorized, "NOT_LOGGED_IN");
      const auto body = jsonBody(request);
      if (!body) return badBody();
      const auto outcome = accounts.setLocale(account->id, text(*body, "locale"));
      if (!outcome.value) return failure(outcome.error);
      return jsonResponse(http::status::ok, json::object());
    });
  });

  // Always answers 200 with a constant "accounts": true. A caller without a session gets "user":
  // null.
  routes.add(http::verb::get, "/api/auth/me", [&accounts, &pool](const Request& request, std::string_view, Reply reply) {
    onPool(pool, request, std::move(reply), [&accounts, &request] {
      const auto account = requestAccount(accounts, request);
      return jsonResponse(http::status::ok, json{{"accounts", true}, {"user", account ? userJson(*account) : json()}});
    });
  });
}

}  // namespace talvino::server
