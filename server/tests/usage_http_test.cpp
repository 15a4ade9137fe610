// The usage services against the real server on loopback: what the endpoints accept and store,
// presence connections recorded from open to close, a device's erasure, and the fold of aged
// details into anonymous totals.
#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "country_database.h"
#include "server_child.h"
#include "test_files.h"
#include "test_server.h"
#include "usage/usage_store.h"

namespace talvino::server::testing {
namespace {

namespace net = boost::asio;
namespace websocket = boost::beast::websocket;
using tcp = net::ip::tcp;

constexpr std::int64_t kStart = 1'800'000'000;  // a fixed "now" the tests move by hand
constexpr std::int64_t kDay = 86'400;
// The endpoints accept this body encoding, with or without a charset parameter; the tests below
// show JSON bodies refused with 400.
constexpr const char* kForm = "application/x-www-form-urlencoded";

// Opens a second handle on the file the server writes, to inspect what it stored. A failed open
// throws with the store's message, so the test stops rather than using a null store.
std::unique_ptr<UsageStore> openUsage(const std::filesystem::path& dataDir) {
  std::string error;
  auto store = UsageStore::open(dataDir / "usage.sqlite3", error);
  if (!store) throw std::runtime_error(error);
  return store;
}

// Waits for a condition the server reaches on its own threads.
template <class Condition>
bool eventually(Condition condition) {
  // Polls up to 500 times at 10 ms intervals, about five seconds in all. The final check lets a
  // condition reached during the last sleep still count.
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

// Each instance owns its io_context and uses only blocking calls, so every write, read and close
// runs on the test thread.
class PresenceClient {
 public:
  // Connects from `source`, any address of the loopback network.
  PresenceClient(std::uint16_t port, const std::string& target, const std::string& source = "127.0.0.1")
      : socket_(io_) {
    auto& socket = socket_.next_layer();
    socket.open(tcp::v4());
    socket.bind({net::ip::make_address(source), 0});
    socket.connect({net::ip::make_address("127.0.0.1"), port});
    // A refused upgrade makes the handshake throw boost::system::system_error, which the refusal
    // test expects from the constructor.
    socket_.handshake("127.0.0.1", target);
  }
  void ping() { socket_.write(net::buffer(std::string(R"({"type":"ping"})"))); }
  void send(const std::string& text) { socket_.write(net::buffer(text)); }
  // The server records the session's end at its own clock time once this close frame arrives.
  void close() { socket_.close(websocket::close_code::normal); }
  // True when the server closed the connection (a read ends with an error).
  bool closedByServer() {
    boost::beast::flat_buffer buffer;
    boost::beast::error_code error;
    // The client never expects a message, so the read blocks until the server closes it with an
    // error. A message from the server would instead return false.
    socket_.read(buffer, error);
    return static_cast<bool>(error);
  }

 private:
  // Declared before socket_, so it is constructed first and destroyed last, after the stream that
  // uses it.
  net::io_context io_;
  websocket::stream<tcp::socket> socket_;
};

struct UsageServer {
  // The shared_ptr lets the clock lambda handed to the server keep the atomic alive as long as the
  // options hold it. Because `now` is declared before `server`, it is initialised first.
  std::shared_ptr<std::atomic<std::int64_t>> now = std::make_shared<std::atomic<std::int64_t>>(kStart);
  TestServer server{{}, [now = now](ServerOptions& options) {
                      options.clock = [now] { return now->load(); };
                      // Silence is measured in real time, while stored times come from the fake
                      // clock. The silence test therefore waits about 1.5 s yet records an end of
                      // kStart + 7.
                      options.presenceSilence = std::chrono::milliseconds(1500);
                    }};
};

TEST(UsageHttp, ReviewsAcceptOnlyWellFormedRequests) {
  UsageServer usage;
  const std::string good = "app=talvino&rating=5&comment=Tr%C3%A8s+bien&publish=true&name=Ana&email=a%40b.fr"
                           "&locale=fr&platform=linux&version=2.3.4&deviceId=dev-1";
  struct Case {
    const char* label;
    std::string body;
    std::string type;
    int status;
  };
  // Paired with the 1001-character case, this places the comment limit at exactly 1000 characters,
  // counted as characters and not bytes.
  const std::string comment1000(1000, 'x');
  std::string comment1000Accented;
  for (int i = 0; i < 1000; ++i) comment1000Accented += "%C3%A9";  // 1000 characters, 2000 bytes
  // Each limit is probed on both sides. Rating takes only the integers 1 to 5, so 0, 6 and 4.5 are
  // refused, and a field sent twice is refused rather than one copy kept.
  const Case cases[] = {
      {"complete", good, kForm, 204},
      {"charset in the type", "app=talvino&rating=3&deviceId=d", std::string(kForm) + ";charset=UTF-8", 204},
      {"comment of 1000 characters", "app=talvino&rating=4&deviceId=d&comment=" + comment1000, kForm, 204},
      {"1000 accented characters", "app=talvino&rating=4&deviceId=d&comment=" + comment1000Accented, kForm, 204},
      {"comment of 1001 characters", "app=talvino&rating=4&deviceId=d&comment=" + comment1000 + "y", kForm, 400},
      {"rating 0", "app=talvino&rating=0&deviceId=d", kForm, 400},
      {"rating 6", "app=talvino&rating=6&deviceId=d", kForm, 400},
      {"rating 4.5", "app=talvino&rating=4.5&deviceId=d", kForm, 400},
      {"no rating", "app=talvino&deviceId=d", kForm, 400},
      {"no device", "app=talvino&rating=4", kForm, 400},
      {"no app", "rating=4&deviceId=d", kForm, 400},
      {"name of 81 characters", "app=talvino&rating=5&publish=true&deviceId=d&name=" + std::string(81, 'n'), kForm, 400},
      {"publish neither true nor false", "app=talvino&rating=5&publish=yes&deviceId=d", kForm, 400},
      {"e-mail without @", "app=talvino&rating=5&deviceId=d&email=nobody", kForm, 400},
      {"device with a space", "app=talvino&rating=5&deviceId=a+b", kForm, 400},
      {"broken percent escape", "app=talvino&rating=5&deviceId=d&comment=%E", kForm, 400},
      {"invalid UTF-8", "app=talvino&rating=5&deviceId=d&comment=%FF", kForm, 400},
      {"field twice", "app=talvino&rating=5&rating=1&deviceId=d", kForm, 400},
      {"JSON body", R"({"app":"talvino","rating":5,"deviceId":"d"})", "application/json", 400},
  };
  auto client = usage.server.client();
  int accepted = 0;
  for (const auto& c : cases) {
    // Only answers of 204 store a review. Comparing `accepted` with the stored count shows that
    // refused requests stored nothing.
    const auto result = client.Post("/api/licence/reviews", c.body, c.type);
    ASSERT_TRUE(result) << c.label;
    EXPECT_EQ(result->status, c.status) << c.label;
    if (c.status == 204) ++accepted;
  }
  // report() lists published reviews first. The "complete" case is the only one with publish=true,
  // so it lands at index 0 whatever the insertion order.
  const auto reviews = openUsage(usage.server.dataDir())->report().reviews;
  ASSERT_EQ(static_cast<int>(reviews.size()), accepted);
  // The published review comes first, stored as sent.
  EXPECT_TRUE(reviews[0].publish);
  EXPECT_EQ(reviews[0].comment, "Très bien");
  EXPECT_EQ(reviews[0].name, "Ana");
  EXPECT_EQ(reviews[0].email, "a@b.fr");
  EXPECT_EQ(reviews[0].locale, "fr");
  EXPECT_EQ(reviews[0].platform, "linux");
  EXPECT_EQ(reviews[0].version, "2.3.4");
  EXPECT_EQ(reviews[0].deviceId, "dev-1");
  // The clock was never moved, so the creation time is exactly kStart.
  EXPECT_EQ(reviews[0].created, kStart);
}

TEST(UsageHttp, OnlyGoodReviewsArePublishedAndOnlyThoseKeepAName) {
  UsageServer usage;
  auto client = usage.server.client();
  // A rating of 3 with publish=true and a name is still accepted with 204. The stored review is
  // private and has no name.
  ASSERT_EQ(client.Post("/api/licence/reviews", "app=talvino&rating=3&publish=true&name=Bob&deviceId=d", kForm)->status,
            204);
  const auto reviews = openUsage(usage.server.dataDir())->report().reviews;
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_FALSE(reviews[0].publish);
  EXPECT_EQ(reviews[0].name, "");
}

TEST(UsageHttp, PresenceIsRecordedFromOpenToClose) {
  UsageServer usage;
  {
    PresenceClient presence(usage.server.port(),
                            "/ws/presence?consent=1&app=talvino&device=dev-a&name=Desk&platform=linux&geo=1");
    auto store = openUsage(usage.server.dataDir());
    // The session row exists as soon as the connection opens, before any ping.
    ASSERT_TRUE(eventually([&] { return store->sessions().size() == 1; }));
    *usage.now += 25;
    // Sent after the clock moved 25 s, so the ping sets lastPing to kStart + 25.
    presence.ping();
    ASSERT_TRUE(eventually([&] { return store->sessions()[0].lastPing == kStart + 25; }));
    *usage.now += 25;
    presence.send("hello");  // anything but a ping is not a sign of presence
    presence.ping();
    // Only the ping updates lastPing, which becomes kStart + 50.
    ASSERT_TRUE(eventually([&] { return store->sessions()[0].lastPing == kStart + 50; }));
    *usage.now += 5;
    // The clock moved 5 s more, so the recorded end is kStart + 55.
    presence.close();
    ASSERT_TRUE(eventually([&] { return store->sessions()[0].ended.has_value(); }));
    const auto session = store->sessions()[0];
    EXPECT_EQ(session.start.app, "talvino");
    EXPECT_EQ(session.start.device, "dev-a");
    EXPECT_EQ(session.start.name, "Desk");
    EXPECT_EQ(session.start.platform, "linux");
    EXPECT_EQ(session.started, kStart);
    EXPECT_EQ(*session.ended, kStart + 55);
    // Nothing that was not sent, and no country without a country database.
    EXPECT_FALSE(session.start.account);
    EXPECT_FALSE(session.start.email);
    EXPECT_FALSE(session.start.country);
  }
  {
    // The percent-encoded email is stored decoded. This session is appended after the first, so it
    // is read at index 1.
    PresenceClient presence(usage.server.port(),
                            "/ws/presence?consent=1&app=talvino&device=dev-b&account=42&email=ana%40example.org");
    auto store = openUsage(usage.server.dataDir());
    ASSERT_TRUE(eventually([&] { return store->sessions().size() == 2; }));
    EXPECT_EQ(store->sessions()[1].start.account, "42");
    EXPECT_EQ(store->sessions()[1].start.email, "ana@example.org");
  }
}

TEST(UsageHttp, TheAccessLogKeepsNeitherTheDeviceNorTheLearnerOfAPresence) {
  ScratchDir data;
  // Runs the server as a child process so its standard output, which holds the access log, can be
  // searched.
  ServerChild server({"--data", data.path().string()});
  ASSERT_TRUE(server.started()) << server.startOutput();
  {
    PresenceClient presence(server.port(), "/ws/presence?consent=1&app=talvino&device=logged-device&account=42"
                                           "&email=ana%40example.org");
    presence.close();
  }
  // Waits until the request's path appears in the log, then checks that neither query value does.
  ASSERT_TRUE(eventually([&] { return server.output().find("/ws/presence") != std::string::npos; })) << server.output();
  const std::string log = server.output();
  EXPECT_EQ(log.find("logged-device"), std::string::npos) << log;
  EXPECT_EQ(log.find("example.org"), std::string::npos) << log;
}

TEST(UsageHttp, PresenceWithoutConsentOrDeviceIsRefused) {
  UsageServer usage;
  // Respectively: no consent, no device, a device containing a space, and consent=0.
  for (const char* target : {"/ws/presence?app=talvino&device=d", "/ws/presence?consent=1&app=talvino",
                             "/ws/presence?consent=1&app=talvino&device=a%20b",
                             "/ws/presence?consent=0&app=talvino&device=d"}) {
    // A refusal shows up here as a failed WebSocket handshake.
    EXPECT_THROW(PresenceClient(usage.server.port(), target), boost::system::system_error) << target;
  }
  // No refused attempt left a session behind.
  EXPECT_TRUE(openUsage(usage.server.dataDir())->sessions().empty());
}

TEST(UsageHttp, SilentPresenceIsClosedAndItsEndRecorded) {
  UsageServer usage;  // silence limit 1.5 s
  PresenceClient presence(usage.server.port(), "/ws/presence?consent=1&app=talvino&device=quiet");
  *usage.now += 7;
  // Nothing is sent, so after the 1.5 s of real silence the server closes the connection. The end
  // it records uses the fake clock, now at kStart + 7.
  EXPECT_TRUE(presence.closedByServer());
  auto store = openUsage(usage.server.dataDir());
  ASSERT_TRUE(eventually([&] { return !store->sessions().empty() && store->sessions()[0].ended.has_value(); }));
  EXPECT_EQ(*store->sessions()[0].ended, kStart + 7);
}

TEST(UsageHttp, ForgetErasesEveryRecordOfThatDeviceOnly) {
  UsageServer usage;
  auto store = openUsage(usage.server.dataDir());
  // "gone" connects twice, so forgetting it must remove two sessions, not just one.
  for (const char* device : {"gone", "gone", "kept"}) {
    PresenceClient presence(usage.server.port(), std::string("/ws/presence?consent=1&app=talvino&device=") + device);
    presence.ping();
    presence.close();
  }
  ASSERT_TRUE(eventually([&] { return store->sessions().size() == 3; }));
  auto client = usage.server.client();
  EXPECT_EQ(client.Post("/api/licence/usage-forget", "app=talvino&device=gone", kForm)->status, 204);
  // Read right after the 204 without polling, so the erasure is complete by the time the answer
  // arrives.
  const auto left = store->sessions();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].start.device, "kept");
  // Erasing again, or a device never seen, still succeeds.
  EXPECT_EQ(client.Post("/api/licence/usage-forget", "app=talvino&device=gone", kForm)->status, 204);
  // Each body lacks the app, lacks the device, has an empty device, or carries a broken percent
  // escape.
  for (const char* body : {"app=talvino", "device=kept", "app=talvino&device=", "app=talvino&device=%ZZ"}) {
    EXPECT_EQ(client.Post("/api/licence/usage-forget", body, kForm)->status, 400) << body;
  }
  EXPECT_EQ(client.Post("/api/licence/usage-forget", R"({"app":"talvino","device":"kept"})", "application/json")->status,
            400);
  // None of the refused requests erased the remaining session.
  EXPECT_EQ(store->sessions().size(), 1u);
}

TEST(UsageCountry, TheCountryComesFromTheDatabaseOnlyWhenAskedFor) {
  ScratchDir scratch;
  const auto database = scratch.path() / "countries.mmdb";
  writeCountryDatabase(database, {{"127.0.0.1", 32, "FR"}, {"127.0.0.2", 31, "IT"}});
  TestServer server{{}, [&database](ServerOptions& options) { options.countryDatabase = database; }};
  struct Case {
    const char* device;
    const char* source;
    const char* geo;
    std::optional<std::string> country;
  };
  // A country is stored only when geo=1 is sent and the address is in the database. A missing geo
  // or geo=0 stores none, even from a known address.
  const Case cases[] = {
      {"fr-geo", "127.0.0.1", "&geo=1", "FR"},
      {"fr-no-geo", "127.0.0.1", "", std::nullopt},
      {"fr-geo-0", "127.0.0.1", "&geo=0", std::nullopt},
      {"it-geo", "127.0.0.3", "&geo=1", "IT"},
      {"unknown-geo", "127.0.0.4", "&geo=1", std::nullopt},
  };
  auto store = openUsage(server.dataDir());
  for (const auto& c : cases) {
    PresenceClient presence(server.port(), std::string("/ws/presence?consent=1&app=talvino&device=") + c.device + c.geo,
                            c.source);
    presence.close();
  }
  ASSERT_TRUE(eventually([&] { return store->sessions().size() == std::size(cases); }));
  for (const auto& session : store->sessions()) {
    // Sessions are matched to cases by device, since their stored order is not assumed.
    const auto c = std::find_if(std::begin(cases), std::end(cases),
                                [&](const Case& one) { return session.start.device == one.device; });
    ASSERT_NE(c, std::end(cases)) << session.start.device;
    EXPECT_EQ(session.start.country, c->country) << c->device;
  }
  // The address itself is kept nowhere in the usage database, its journal included.
  std::string bytes;
  // Recent writes may still sit in the write-ahead log rather than the main file, so both are
  // searched.
  for (const char* name : {"usage.sqlite3", "usage.sqlite3-wal"}) {
    if (std::filesystem::exists(server.dataDir() / name)) bytes += readFile(server.dataDir() / name);
  }
  ASSERT_NE(bytes.find("fr-geo"), std::string::npos);  // what is kept is readable here
  // No test address appears in either file, even though the country was derived from it.
  EXPECT_EQ(bytes.find("127.0.0."), std::string::npos);
}

TEST(UsageCountry, AnUnreadableCountryDatabaseStopsTheStart) {
  ScratchDir scratch;
  const auto broken = scratch.path() / "broken.mmdb";
  writeFile(broken, "not a country database");
  const auto good = scratch.path() / "good.mmdb";
  writeCountryDatabase(good, {{"127.0.0.1", 32, "FR"}});
  const auto link = scratch.path() / "link.mmdb";
  // A symbolic link is refused even when it points at a valid database, just like unreadable and
  // missing files.
  std::filesystem::create_symlink(good, link);
  for (const auto& file : {broken, link, scratch.path() / "missing.mmdb"}) {
    // The server refuses to start by throwing std::runtime_error from its constructor.
    EXPECT_THROW(TestServer({}, [&file](ServerOptions& options) { options.countryDatabase = file; }),
                 std::runtime_error)
        << file;
  }
}

TEST(UsageRetention, DetailsOlderThanNinetyDaysBecomeAnonymousDailyTotals) {
  ScratchDir data;
  auto store = openUsage(data.path());
  // Rounds down to a multiple of 86,400. Here 1,800,000,000 becomes 1,799,971,200, which is 28,800
  // seconds earlier.
  const std::int64_t day0 = kStart / kDay * kDay;  // midnight UTC
  // Day 0: two devices on linux (one twice), one on web with a country; day 1: one device.
  const auto add = [&](std::string device, std::string platform, std::optional<std::string> country,
                       std::int64_t started, std::int64_t seconds) {
    // Each session is ended right away, which gives it a known duration in seconds.
    const auto id = store->startSession({"talvino", device, "n", platform, "7", "x@y.z", country}, started);
    store->endSession(id, started + seconds);
  };
  // Device "a" appears twice on day 0: the totals count it once among devices but twice among
  // sessions.
  add("a", "linux", std::nullopt, day0 + 100, 60);
  add("a", "linux", std::nullopt, day0 + 5000, 40);
  add("b", "linux", std::nullopt, day0 + 9000, 30);
  add("c", "web", "FR", day0 + 200, 10);
  add("d", "linux", std::nullopt, day0 + kDay + 10, 20);

  // Ninety days later, by a second short of the end of day 0 (plus 90 days): nothing is old enough.
  EXPECT_EQ(store->foldExpired(day0 + 91 * kDay - 1), 0);
  // One second short of day0 + 91 days, nothing was folded and all five sessions remain.
  EXPECT_EQ(store->sessions().size(), 5u);
  // Day 0 is whole 90 days ago: its four sessions are folded, day 1's stays.
  EXPECT_EQ(store->foldExpired(day0 + 91 * kDay), 4);
  // At exactly day0 + 91 days, the four day-0 sessions were folded and only day 1's session stays
  // detailed.
  const auto left = store->sessions();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].start.device, "d");
  const auto totals = store->dailyTotals();
  // One total per platform and country on day 0: linux with no country, and web with FR.
  ASSERT_EQ(totals.size(), 2u);
  EXPECT_EQ(totals[0].platform, "linux");
  // A missing country is stored in the totals as an empty string.
  EXPECT_EQ(totals[0].country, "");
  EXPECT_EQ(totals[0].devices, 2);
  EXPECT_EQ(totals[0].sessions, 3);
  // 60 + 40 + 30 seconds from the three linux sessions.
  EXPECT_EQ(totals[0].seconds, 130);
  EXPECT_EQ(totals[1].platform, "web");
  EXPECT_EQ(totals[1].country, "FR");
  EXPECT_EQ(totals[1].devices, 1);
  EXPECT_EQ(totals[0].day, totals[1].day);

  // The report counts folded and detailed days alike.
  const auto report = store->report();
  // Days are listed newest first. Day 0 counts devices a, b and c, taken from the totals.
  ASSERT_EQ(report.devicesPerDay.size(), 2u);
  EXPECT_EQ(report.devicesPerDay[0].devices, 1);  // day 1, still detailed
  EXPECT_EQ(report.devicesPerDay[1].devices, 3);  // day 0, from the totals
}

TEST(UsageRetention, TheServerFoldsAgedDetailsOnItsOwn) {
  UsageServer usage;
  {
    PresenceClient presence(usage.server.port(), "/ws/presence?consent=1&app=talvino&device=old&platform=web");
    presence.close();
  }
  auto store = openUsage(usage.server.dataDir());
  // Waits for the end to be recorded, so the session is complete before the clock jumps.
  ASSERT_TRUE(eventually([&] { return store->sessions().size() == 1 && store->sessions()[0].ended; }));
  *usage.now += 92 * kDay;
  usage.server.restart();  // the fold runs at start and then periodically
  // kStart + 92 days lies past day0 + 91 days, so the single session is folded without any direct
  // call.
  ASSERT_TRUE(eventually([&] { return store->sessions().empty(); }));
  ASSERT_EQ(store->dailyTotals().size(), 1u);
  EXPECT_EQ(store->dailyTotals()[0].platform, "web");
}

TEST(UsageReport, ShowsDevicesPlatformsCountriesAndReviewsPublishedFirst) {
  ScratchDir data;
  {
    auto store = openUsage(data.path());
    const std::int64_t day0 = kStart / kDay * kDay;
    // Device "a" appears on two days with FR. Device "b" is on web with no country.
    store->startSession({"talvino", "a", "n", "linux", std::nullopt, std::nullopt, "FR"}, day0 + 10);
    store->startSession({"talvino", "b", "n", "web", std::nullopt, std::nullopt, std::nullopt}, day0 + 20);
    store->startSession({"talvino", "a", "n", "linux", std::nullopt, std::nullopt, "FR"}, day0 + kDay + 10);
    // The comment holds a newline and an ANSI escape sequence, which the report must not pass
    // through raw.
    Review hidden{.app = "talvino", .rating = 2, .comment = "Trop lent\n\x1b[31mrouge", .deviceId = "a",
                  .created = day0 + 500};
    Review shown{.app = "talvino", .rating = 5, .comment = "Super", .publish = true, .name = "Ana", .deviceId = "b",
                 .created = day0 + 100};
    store->addReview(hidden);
    store->addReview(shown);
  }
  const auto result = runCommand({TALVINO_SERVER_BINARY, "report", "--data", data.path().string()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string& out = result.output;
  // Formats a time as a UTC date. Ten characters plus the terminator fit in 16.
  const auto day = [](std::int64_t seconds) {
    char text[16];
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&time, &utc);
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return std::string(text);
  };
  // Newest day first: day 1 has device "a" only, and day 0 has "a" and "b". kStart falls on the
  // same UTC day as day0.
  EXPECT_NE(out.find(day(kStart + kDay) + "  1\n  " + day(kStart) + "  2\n"), std::string::npos) << out;
  // Device "a" counts once for linux although it appears on two days.
  EXPECT_NE(out.find("  linux  1\n  web  1\n"), std::string::npos) << out;
  // Device "b" has no country and is listed as (unknown).
  EXPECT_NE(out.find("  FR  1\n  (unknown)  1\n"), std::string::npos) << out;
  // (2 + 5) / 2 = 3.5.
  EXPECT_NE(out.find("Reviews: 2, average rating 3.5"), std::string::npos) << out;
  const auto published = out.find("[publish] *****");
  const auto privateOne = out.find("[private] **...");
  ASSERT_NE(published, std::string::npos) << out;
  ASSERT_NE(privateOne, std::string::npos) << out;
  // The published review is listed before the private one, although it was added second.
  EXPECT_LT(published, privateOne);
  // A learner's text never reaches the terminal with its control characters.
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  // Control characters are printed as escapes: the newline as \n and ESC as \x1b.
  EXPECT_NE(out.find("Trop lent\\n\\x1b[31mrouge"), std::string::npos) << out;

  const ScratchDir empty;
  // An empty data directory exits with 1 and does not create the database file.
  EXPECT_EQ(runCommand({TALVINO_SERVER_BINARY, "report", "--data", empty.path().string()}).exitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(empty.path() / "usage.sqlite3"));
  // Omitting --data exits with 2.
  EXPECT_EQ(runCommand({TALVINO_SERVER_BINARY, "report"}).exitCode, 2);
}

}  // namespace
}  // namespace talvino::server::testing
