// Accounts over real HTTP: registration, sign-in, sessions, password reset by e-mail, deletion,
// rate limits and the desktop page's cross-origin calls.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <thread>

#include "api_client.h"
#include "files/sha256.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

using nlohmann::json;

// One value of the first row of a query on the server's database, as text ("" when no row).
std::string queryText(const std::filesystem::path& dataDir, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2((dataDir / "talvino.sqlite3").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
  std::string value;
  if (sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0)) {
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

std::vector<std::filesystem::path> outboxFiles(const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> files;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / "outbox", ignored)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string resetTokenIn(const std::string& message) {
  std::smatch match;
  if (!std::regex_search(message, match, std::regex("/#/compte\\?reset=([0-9a-f]{64})"))) return {};
  return match[1];
}

// A clock the test moves forward.
struct TestClock {
  std::shared_ptr<std::atomic<std::int64_t>> seconds = std::make_shared<std::atomic<std::int64_t>>(1'800'000'000);
  void advance(std::int64_t by) { *seconds += by; }
  std::function<void(ServerOptions&)> install() const {
    return [seconds = seconds](ServerOptions& options) { options.clock = [seconds] { return seconds->load(); }; };
  }
};

TEST(Accounts, RegisterSignInAndOutWithBearerTokenOrCookie) {
  TestServer server;
  auto client = server.client();
  const ApiReply registered = registerAccount(client, "  Alice@Example.COM ");
  ASSERT_EQ(registered.status, 200) << registered.text;
  EXPECT_EQ(registered.body["user"]["email"], "alice@example.com");
  const std::string token = registered.body["token"];
  EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{64}")));
  const std::string cookie = registered.header("Set-Cookie");
  EXPECT_NE(cookie.find("talvino_session=" + token), std::string::npos);
  EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
  EXPECT_NE(cookie.find("SameSite=Lax"), std::string::npos);
  EXPECT_EQ(cookie.find("Secure"), std::string::npos) << "plain http on loopback";

  const ApiReply login = callApi(client, "POST", "/api/auth/login", {{"email", "ALICE@example.com"}, {"password", "correct horse"}});
  ASSERT_EQ(login.status, 200) << login.text;
  EXPECT_EQ(login.body["user"]["id"], registered.body["user"]["id"]);
  const std::string second = login.body["token"];
  EXPECT_NE(second, token);

  const ApiReply me = callApi(client, "GET", "/api/auth/me", nullptr, token);
  EXPECT_EQ(me.body, (json{{"accounts", true}, {"user", registered.body["user"]}}));
  const ApiReply byCookie = callApi(client, "GET", "/api/auth/me", nullptr, "", {{"Cookie", "theme=dark; talvino_session=" + second}});
  EXPECT_EQ(byCookie.body["user"]["email"], "alice@example.com");
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me").body, (json{{"accounts", true}, {"user", nullptr}}));

  EXPECT_EQ(callApi(client, "POST", "/api/auth/logout", nullptr, token).status, 200);
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, token).body["user"], nullptr);
  const ApiReply revoked = callApi(client, "PUT", "/api/auth/locale", {{"locale", "en"}}, token);
  EXPECT_EQ(revoked.status, 401);
  EXPECT_EQ(revoked.code(), "NOT_LOGGED_IN");
  // The other session is untouched.
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, second).body["user"]["email"], "alice@example.com");
}

TEST(Accounts, RegistrationFailuresCarryTheirCodes) {
  TestServer server;
  auto client = server.client();
  ASSERT_EQ(registerAccount(client, "taken@example.com").status, 200);
  const json valid = {{"email", "new@example.com"}, {"password", "long enough"}, {"locale", "fr"},
                      {"acceptTerms", true},         {"termsVersion", "2026-10-22"}, {"noFollowUpEmails", true}};
  const struct {
    const char* field;
    json value;
    int status;
    const char* code;
  } cases[] = {
      {"email", "no-at-sign.example.com", 400, "BAD_EMAIL"},
      {"email", "two@@example.com", 400, "BAD_EMAIL"},
      {"email", "spaces in@example.com", 400, "BAD_EMAIL"},
      {"acceptTerms", false, 400, "TERMS_REQUIRED"},
      {"password", "seven77", 400, "WEAK_PASSWORD"},
      {"password", "ééééééé", 400, "WEAK_PASSWORD"},  // 14 bytes, 7 characters
      {"email", " TAKEN@Example.com", 409, "EMAIL_TAKEN"},
      {"locale", "xx", 400, "BAD_REQUEST"},
  };
  for (const auto& c : cases) {
    json body = valid;
    body[c.field] = c.value;
    const ApiReply reply = callApi(client, "POST", "/api/auth/register", body);
    EXPECT_EQ(reply.status, c.status) << c.field << " " << c.value;
    EXPECT_EQ(reply.code(), c.code) << c.field << " " << c.value;
  }
  auto raw = client.Post("/api/auth/register", "email=a@b.c", "application/x-www-form-urlencoded");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 400);
}

TEST(Accounts, StoresOnlyDigestsOfSecretsAndTheRegistrationChoices) {
  TestServer server;
  auto client = server.client();
  const ApiReply registered =
      callApi(client, "POST", "/api/auth/register",
              {{"email", "bob@example.com"}, {"password", "correct horse"}, {"locale", "nl"}, {"acceptTerms", true},
               {"termsVersion", "2026-10-22"}, {"noFollowUpEmails", true}});
  ASSERT_EQ(registered.status, 200);
  const std::string token = registered.body["token"];
  const auto data = server.dataDir();
  EXPECT_TRUE(queryText(data, "SELECT password_hash FROM accounts").starts_with("$argon2id$"));
  EXPECT_EQ(queryText(data, "SELECT locale || ' ' || terms_version || ' ' || no_follow_up_emails FROM accounts"),
            "nl 2026-10-22 1");
  EXPECT_EQ(queryText(data, "SELECT token_hash FROM sessions"), sha256Hex(token));
  EXPECT_EQ(queryText(data, "SELECT COUNT(*) FROM sessions WHERE token_hash = '" + token + "'"), "0");
}

TEST(Accounts, AFailedSignInSaysTheSameWhetherTheAddressExistsOrNot) {
  TestServer server;
  auto client = server.client();
  ASSERT_EQ(registerAccount(client, "carol@example.com").status, 200);
  const ApiReply wrongPassword = callApi(client, "POST", "/api/auth/login", {{"email", "carol@example.com"}, {"password", "not the one"}});
  const ApiReply noAccount = callApi(client, "POST", "/api/auth/login", {{"email", "nobody@example.com"}, {"password", "not the one"}});
  EXPECT_EQ(wrongPassword.status, 401);
  EXPECT_EQ(wrongPassword.code(), "BAD_CREDENTIALS");
  EXPECT_EQ(noAccount.status, wrongPassword.status);
  EXPECT_EQ(noAccount.text, wrongPassword.text);
}

TEST(Accounts, RepeatedAttemptsAreRateLimited) {
  TestServer server;
  auto client = server.client();
  ASSERT_EQ(registerAccount(client, "dave@example.com").status, 200);
  // Sign-in: ten attempts per address in a quarter of an hour.
  std::vector<int> statuses;
  for (int i = 0; i < 11; ++i) {
    statuses.push_back(callApi(client, "POST", "/api/auth/login", {{"email", "Dave@example.com"}, {"password", "guess " + std::to_string(i)}}).status);
  }
  EXPECT_EQ(std::count(statuses.begin(), statuses.begin() + 10, 401), 10);
  const ApiReply limited = callApi(client, "POST", "/api/auth/login", {{"email", "dave@example.com"}, {"password", "correct horse"}});
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(limited.code(), "RATE_LIMITED");
  // Forgotten password: three per address an hour.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(callApi(client, "POST", "/api/auth/forgot", {{"email", "dave@example.com"}}).status, 200);
  EXPECT_EQ(callApi(client, "POST", "/api/auth/forgot", {{"email", "dave@example.com"}}).status, 429);
  // Registration: ten per client address an hour, whatever the addresses.
  int registered = 1;
  ApiReply last;
  for (int i = 0; i < 10; ++i) {
    last = registerAccount(client, "user" + std::to_string(i) + "@example.com");
    if (last.status == 200) ++registered;
  }
  EXPECT_EQ(registered, 10);
  EXPECT_EQ(last.status, 429);
  // The counts live in the database, where every server instance sees them.
  EXPECT_EQ(queryText(server.dataDir(), "SELECT attempts FROM rate_limits WHERE bucket = 'login:address:dave@example.com'"), "12");
}

TEST(Accounts, APasswordResetLinkArrivesInTheOutboxAndServesOnce) {
  TestServer server;
  auto client = server.client();
  const ApiReply registered = registerAccount(client, "erin@example.com", "old password", "de");
  ASSERT_EQ(registered.status, 200);
  const std::string oldToken = registered.body["token"];

  EXPECT_EQ(callApi(client, "POST", "/api/auth/forgot", {{"email", "nobody@example.com"}}).status, 200);
  EXPECT_TRUE(outboxFiles(server.dataDir()).empty()) << "a message for an address without an account";
  EXPECT_EQ(callApi(client, "POST", "/api/auth/forgot", {{"email", " Erin@Example.com"}}).status, 200);
  const auto files = outboxFiles(server.dataDir());
  ASSERT_EQ(files.size(), 1u);
  const std::string message = readFile(files[0]);
  EXPECT_NE(message.find("To: <erin@example.com>"), std::string::npos) << message;
  EXPECT_NE(message.find("Passwort"), std::string::npos) << "in the account's language";
  EXPECT_NE(message.find(server.baseUrl() + "/#/compte?reset="), std::string::npos) << message;
  const std::string reset = resetTokenIn(message);
  ASSERT_FALSE(reset.empty()) << message;
  EXPECT_EQ(std::filesystem::status(files[0]).permissions() & std::filesystem::perms::others_read, std::filesystem::perms::none);

  const ApiReply weak = callApi(client, "POST", "/api/auth/reset", {{"token", reset}, {"password", "short"}});
  EXPECT_EQ(weak.code(), "WEAK_PASSWORD");
  const ApiReply done = callApi(client, "POST", "/api/auth/reset", {{"token", reset}, {"password", "new password"}});
  ASSERT_EQ(done.status, 200) << done.text;
  EXPECT_EQ(done.body["user"]["email"], "erin@example.com");
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, done.body["token"]).body["user"]["email"], "erin@example.com");
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, oldToken).body["user"], nullptr) << "old sessions end";

  const ApiReply again = callApi(client, "POST", "/api/auth/reset", {{"token", reset}, {"password", "third password"}});
  EXPECT_EQ(again.status, 400);
  EXPECT_EQ(again.code(), "BAD_RESET_LINK");
  EXPECT_EQ(callApi(client, "POST", "/api/auth/reset", {{"token", std::string(64, 'a')}, {"password", "third password"}}).code(),
            "BAD_RESET_LINK");
  EXPECT_EQ(callApi(client, "POST", "/api/auth/login", {{"email", "erin@example.com"}, {"password", "old password"}}).status, 401);
  EXPECT_EQ(callApi(client, "POST", "/api/auth/login", {{"email", "erin@example.com"}, {"password", "new password"}}).status, 200);
}

TEST(Accounts, ResetLinksExpireAfterAnHourAndSessionsAfterNinetyDaysUnused) {
  TestClock clock;
  TestServer server({}, clock.install());
  auto client = server.client();
  const ApiReply registered = registerAccount(client, "frank@example.com");
  ASSERT_EQ(registered.status, 200);
  const std::string token = registered.body["token"];

  ASSERT_EQ(callApi(client, "POST", "/api/auth/forgot", {{"email", "frank@example.com"}}).status, 200);
  const std::string late = resetTokenIn(readFile(outboxFiles(server.dataDir()).back()));
  clock.advance(3599);
  ASSERT_EQ(callApi(client, "POST", "/api/auth/forgot", {{"email", "frank@example.com"}}).status, 200);
  const std::string inTime = resetTokenIn(readFile(outboxFiles(server.dataDir()).back()));
  clock.advance(2);
  EXPECT_EQ(callApi(client, "POST", "/api/auth/reset", {{"token", late}, {"password", "new password"}}).code(), "BAD_RESET_LINK");

  // Used on day 89, the session is still good on day 91; unused for 90 days, it is gone.
  clock.advance(89 * 86400);
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, token).body["user"]["email"], "frank@example.com");
  clock.advance(2 * 86400);
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, token).body["user"]["email"], "frank@example.com");
  clock.advance(90 * 86400 + 1);
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, token).body["user"], nullptr);
  EXPECT_EQ(callApi(client, "POST", "/api/auth/reset", {{"token", inTime}, {"password", "new password"}}).code(), "BAD_RESET_LINK");
}

TEST(Accounts, DeletingTheAccountRemovesEverythingHeldForIt) {
  TestServer server;
  auto client = server.client();
  const ApiReply registered = registerAccount(client, "grace@example.com");
  ASSERT_EQ(registered.status, 200);
  const std::string token = registered.body["token"];
  ASSERT_EQ(callApi(client, "PUT", "/api/sync", {{"data", {{"talvino.goal", "50"}}}, {"baseVersion", 0}}, token).status, 200);
  ASSERT_EQ(callApi(client, "POST", "/api/auth/forgot", {{"email", "grace@example.com"}}).status, 200);
  ASSERT_EQ(registerAccount(client, "other@example.com").status, 200);

  const ApiReply anonymous = callApi(client, "DELETE", "/api/auth/account", {{"password", "correct horse"}});
  EXPECT_EQ(anonymous.status, 401);
  EXPECT_EQ(anonymous.code(), "NOT_LOGGED_IN");
  const ApiReply wrong = callApi(client, "DELETE", "/api/auth/account", {{"password", "wrong password"}}, token);
  EXPECT_EQ(wrong.code(), "BAD_CREDENTIALS");
  EXPECT_EQ(callApi(client, "DELETE", "/api/auth/account", {{"password", "correct horse"}}, token).status, 200);

  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, token).body["user"], nullptr);
  EXPECT_EQ(callApi(client, "POST", "/api/auth/login", {{"email", "grace@example.com"}, {"password", "correct horse"}}).status, 401);
  const auto data = server.dataDir();
  EXPECT_EQ(queryText(data, "SELECT COUNT(*) FROM accounts"), "1");
  EXPECT_EQ(queryText(data, "SELECT COUNT(*) FROM sessions"), "1");
  EXPECT_EQ(queryText(data, "SELECT COUNT(*) FROM snapshots"), "0");
  EXPECT_EQ(queryText(data, "SELECT COUNT(*) FROM reset_tokens"), "0");
  // The address is free again.
  EXPECT_EQ(registerAccount(client, "grace@example.com").status, 200);
}

TEST(Accounts, TheInterfaceLanguageIsStored) {
  TestServer server;
  auto client = server.client();
  const std::string token = registerAccount(client, "heidi@example.com").body["token"];
  EXPECT_EQ(callApi(client, "PUT", "/api/auth/locale", {{"locale", "ru"}}, token).status, 200);
  EXPECT_EQ(callApi(client, "GET", "/api/auth/me", nullptr, token).body["user"]["locale"], "ru");
  EXPECT_EQ(callApi(client, "PUT", "/api/auth/locale", {{"locale", "klingon"}}, token).status, 400);
  EXPECT_EQ(callApi(client, "PUT", "/api/auth/locale", {{"locale", "en"}}).status, 401);
}

TEST(Accounts, TheDesktopPageMayCallFromItsOwnOriginOnly) {
  TestServer server;
  auto client = server.client();
  const ApiReply preflight = callApi(client, "OPTIONS", "/api/sync", nullptr, "",
                                     {{"Origin", "talvino://localhost"}, {"Access-Control-Request-Method", "PUT"}});
  EXPECT_EQ(preflight.status, 204);
  EXPECT_EQ(preflight.header("Access-Control-Allow-Origin"), "talvino://localhost");
  EXPECT_EQ(preflight.header("Access-Control-Allow-Methods"), "GET, PUT");
  EXPECT_NE(preflight.header("Access-Control-Allow-Headers").find("Authorization"), std::string::npos);
  EXPECT_EQ(callApi(client, "OPTIONS", "/api/auth/login", nullptr, "", {{"Origin", "https://elsewhere.example"}}).status, 403);

  const ApiReply fromDesktop = callApi(client, "GET", "/api/auth/me", nullptr, "", {{"Origin", "talvino://localhost"}});
  EXPECT_EQ(fromDesktop.header("Access-Control-Allow-Origin"), "talvino://localhost");
  const ApiReply fromElsewhere = callApi(client, "GET", "/api/auth/me", nullptr, "", {{"Origin", "https://elsewhere.example"}});
  EXPECT_EQ(fromElsewhere.header("Access-Control-Allow-Origin"), "");
}

TEST(Accounts, AResetMessageGoesThroughARealSmtpServer) {
  ScratchDir maildir;
  // A free port for the SMTP server, from the system.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const int port = ntohs(address.sin_port);
  ::close(probe);

  const pid_t smtp = fork();
  if (smtp == 0) {
    const std::string listen = "127.0.0.1:" + std::to_string(port);
    const std::string box = (maildir.path() / "box").string();
    execl("/usr/bin/python3", "python3", "-m", "aiosmtpd", "-n", "-l", listen.c_str(), "-c",
          "aiosmtpd.handlers.Mailbox", box.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait until it accepts connections.
  bool up = false;
  for (int attempt = 0; attempt < 100 && !up; ++attempt) {
    int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    up = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(up) << "the SMTP test server did not start";

  {
    TestServer server({}, [port](ServerOptions& options) {
      options.smtpUrl = "smtp://127.0.0.1:" + std::to_string(port);
      options.smtpFrom = "accounts@talvino.test";
    });
    auto client = server.client();
    ASSERT_EQ(registerAccount(client, "ivan@example.com", "correct horse", "ru").status, 200);
    ASSERT_EQ(callApi(client, "POST", "/api/auth/forgot", {{"email", "ivan@example.com"}}).status, 200);
    EXPECT_TRUE(outboxFiles(server.dataDir()).empty());
  }
  std::string delivered;
  for (int attempt = 0; attempt < 50 && delivered.empty(); ++attempt) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(maildir.path() / "box/new", ignored)) {
      delivered = readFile(entry.path());
    }
    if (delivered.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(smtp, SIGTERM);
  waitpid(smtp, nullptr, 0);
  EXPECT_NE(delivered.find("To: <ivan@example.com>"), std::string::npos) << delivered;
  EXPECT_NE(delivered.find("accounts@talvino.test"), std::string::npos) << delivered;
  EXPECT_NE(delivered.find("пароль"), std::string::npos) << delivered;
  EXPECT_FALSE(resetTokenIn(delivered).empty()) << delivered;
}

}  // namespace
}  // namespace talvino::server::testing
