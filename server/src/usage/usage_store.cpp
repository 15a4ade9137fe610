/*
 * Keeps usage data in an SQLite database: live presence sessions, anonymous per-day totals, and
 * reviews. open creates or opens the file, sets a busy timeout and applies numbered schema steps,
 * which are recorded in usage_migrations. The Query helper prepares, binds and steps statements
 * and throws StoreError on any database failure, while inTransaction wraps changes of several
 * statements so that a failure rolls them back. Every public method holds mutex_ for its whole
 * run, so calls from the writer thread, the fold thread and a report are serialized on one store.
 * foldExpired moves sessions older than the retention window into usage_daily_totals, and report
 * merges both sources.
 */
#include "usage/usage_store.h"

#include <sqlite3.h>

#include <array>
#include <string_view>

#include "storage/store.h"

namespace talvino::server {
namespace {

// A prepared statement with its parameters bound in order; any failure of the database throws.
class Query {
 public:
  // A failed prepare throws. The destructor finalizes even a null statement, which SQLite treats
  // as a harmless no-op.
  Query(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) fail();
  }
  ~Query() { sqlite3_finalize(statement_); }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  // Parameters are numbered from 1 in call order, so the binds must follow the order of the
  // placeholders.
  Query& bind(std::int64_t value) {
    sqlite3_bind_int64(statement_, ++index_, value);
    return *this;
  }
  Query& bind(const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the string need not outlive the call. The
    // explicit length keeps embedded zero bytes.
    sqlite3_bind_text(statement_, ++index_, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // An empty optional binds SQL NULL, which keeps a missing account, email or country distinct
  // from an empty string.
  Query& bind(const std::optional<std::string>& value) {
    if (value) return bind(*value);
    sqlite3_bind_null(statement_, ++index_);
    return *this;
  }
  // Returns true while rows remain and false at the end; any other result throws. A statement that
  // only changes data is stepped once and its false result is ignored.
  bool step() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    fail();
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(statement_, column); }
  bool isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }
  // A NULL column gives an empty string. The byte count is read after the text pointer so that the
  // length matches that pointer.
  std::string text(int column) const {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : "";
  }
  std::optional<std::string> optionalText(int column) const {
    if (isNull(column)) return std::nullopt;
    return text(column);
  }

 private:
  [[noreturn]] void fail() { throw StoreError(std::string("usage database: ") + sqlite3_errmsg(db_)); }
  sqlite3* db_;
  sqlite3_stmt* statement_ = nullptr;
  int index_ = 0;
};

// Runs one or more semicolon-separated statements. The message SQLite allocates is copied and
// freed before the throw.
void execute(sqlite3* db, const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw StoreError("usage database: " + text);
  }
}

// Runs the statements of one change in a transaction, undone if any of them fails.
template <class Work>
void inTransaction(sqlite3* db, Work work) {
  // BEGIN IMMEDIATE takes the write lock at the start, so waiting on another writer (up to the
  // busy timeout) happens before any statement runs. The result of the rollback is ignored so that
  // the original exception is the one rethrown.
  execute(db, "BEGIN IMMEDIATE");
  try {
    work();
    execute(db, "COMMIT");
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

// number orders the steps and is their key in usage_migrations; sql may hold several statements.
struct UsageMigration {
  int number;
  const char* sql;
};

// Steps are only ever added.
constexpr std::array kMigrations = {
    UsageMigration{1, R"sql(
CREATE TABLE presence_sessions (
  id INTEGER PRIMARY KEY,
  app TEXT NOT NULL,
  device TEXT NOT NULL,
  name TEXT NOT NULL,
  platform TEXT NOT NULL,
  account TEXT,
  email TEXT,
  country TEXT,
  started INTEGER NOT NULL,
  last_ping INTEGER NOT NULL,
  ended INTEGER
);
CREATE INDEX presence_sessions_device ON presence_sessions (device);
CREATE INDEX presence_sessions_started ON presence_sessions (started);
CREATE TABLE usage_daily_totals (
  day TEXT NOT NULL,
  app TEXT NOT NULL,
  platform TEXT NOT NULL,
  country TEXT NOT NULL,
  devices INTEGER NOT NULL,
  sessions INTEGER NOT NULL,
  seconds INTEGER NOT NULL,
  PRIMARY KEY (day, app, platform, country)
);
CREATE TABLE reviews (
  id INTEGER PRIMARY KEY,
  app TEXT NOT NULL,
  rating INTEGER NOT NULL,
  comment TEXT NOT NULL,
  publish INTEGER NOT NULL,
  name TEXT NOT NULL,
  email TEXT NOT NULL,
  locale TEXT NOT NULL,
  platform TEXT NOT NULL,
  version TEXT NOT NULL,
  device TEXT NOT NULL,
  created INTEGER NOT NULL
);
)sql"},
};

constexpr std::int64_t kDay = 86'400;

}  // namespace

std::unique_ptr<UsageStore> UsageStore::open(const std::filesystem::path& file, std::string& error) {
  sqlite3* db = nullptr;
  // NOFOLLOW refuses a symbolic link as the database path, and FULLMUTEX lets the handle be used
  // from several threads. CREATE makes a new file when none exists, so the report command checks
  // for the file before calling this.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // db stays null only when SQLite could not allocate a handle. A handle returned on failure
    // must still be closed.
    error = "cannot open usage database " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<UsageStore> store(new UsageStore(db));
  // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
  sqlite3_busy_timeout(db, 5000);
  if (!store->migrate(error)) {
    error = "usage database " + file.string() + ": " + error;
    return nullptr;
  }
  return store;
}

UsageStore::~UsageStore() { sqlite3_close(db_); }

bool UsageStore::migrate(std::string& error) {
  try {
    // WAL lets reads go on while a write commits.
    execute(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
    execute(db_, "CREATE TABLE IF NOT EXISTS usage_migrations (number INTEGER PRIMARY KEY, applied INTEGER NOT NULL)");
    for (const auto& migration : kMigrations) {
      // Each step checks and records itself in its own transaction. A step already applied is
      // skipped, and a failed step leaves neither its tables nor its record behind.
      inTransaction(db_, [&] {
        Query applied(db_, "SELECT 1 FROM usage_migrations WHERE number = ?");
        if (applied.bind(std::int64_t{migration.number}).step()) return;
        execute(db_, migration.sql);
        Query record(db_, "INSERT INTO usage_migrations (number, applied) VALUES (?, strftime('%s','now'))");
        record.bind(std::int64_t{migration.number}).step();
      });
    }
  } catch (const StoreError& failure) {
    error = failure.what();
    return false;
  }
  return true;
}

// The start time is stored as both started and last_ping, so a session that never pings adds zero
// seconds. mutex_ keeps last_insert_rowid tied to this insert.
std::int64_t UsageStore::startSession(const PresenceStart& start, std::int64_t now) {
  std::lock_guard lock(mutex_);
  Query insert(db_,
               "INSERT INTO presence_sessions (app, device, name, platform, account, email, country, started, last_ping) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(start.app).bind(start.device).bind(start.name).bind(start.platform).bind(start.account);
  insert.bind(start.email).bind(start.country).bind(now).bind(now).step();
  return sqlite3_last_insert_rowid(db_);
}

void UsageStore::ping(std::int64_t session, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // max keeps last_ping from moving back if the clock does; sessions that have ended are left
  // unchanged.
  Query update(db_, "UPDATE presence_sessions SET last_ping = max(last_ping, ?) WHERE id = ? AND ended IS NULL");
  update.bind(now).bind(session).step();
}

void UsageStore::endSession(std::int64_t session, std::int64_t now) {
  std::lock_guard lock(mutex_);
  // The end is never earlier than the last ping: a session pinged at 1000 and ended at 990 gets
  // 1000. Only the first end is stored.
  Query update(db_, "UPDATE presence_sessions SET ended = max(last_ping, ?) WHERE id = ? AND ended IS NULL");
  update.bind(now).bind(session).step();
}

// Returns the number of sessions deleted; reviews and daily totals are not touched.
std::int64_t UsageStore::forgetDevice(const std::string& app, const std::string& device) {
  std::lock_guard lock(mutex_);
  Query remove(db_, "DELETE FROM presence_sessions WHERE app = ? AND device = ?");
  remove.bind(app).bind(device).step();
  return sqlite3_changes(db_);
}

void UsageStore::addReview(const Review& review) {
  std::lock_guard lock(mutex_);
  Query insert(db_,
               "INSERT INTO reviews (app, rating, comment, publish, name, email, locale, platform, version, device, created) "
               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  insert.bind(review.app).bind(std::int64_t{review.rating}).bind(review.comment).bind(std::int64_t{review.publish});
  insert.bind(review.name).bind(review.email).bind(review.locale).bind(review.platform).bind(review.version);
  insert.bind(review.deviceId).bind(review.created).step();
}

std::int64_t UsageStore::foldExpired(std::int64_t now) {
  // Whole days only: every session of a folded day is counted in the same pass, so a device is
  // counted once per day and platform.
  const std::int64_t cutoff = (now - kUsageRetentionSeconds) / kDay * kDay;
  std::lock_guard lock(mutex_);
  std::int64_t folded = 0;
  inTransaction(db_, [&] {
    // Groups by the UTC day of each session's start. A missing country becomes '' to fit the NOT
    // NULL key. Seconds per session are the end, or else the last ping, minus the start, and never
    // below 0. When a row for the key already exists, its counts are added to.
    Query fold(db_, R"sql(
INSERT INTO usage_daily_totals (day, app, platform, country, devices, sessions, seconds)
SELECT date(started, 'unixepoch'), app, platform, coalesce(country, ''), count(DISTINCT device), count(*),
       sum(max(0, coalesce(ended, last_ping) - started))
FROM presence_sessions WHERE started < ?
GROUP BY 1, 2, 3, 4
ON CONFLICT (day, app, platform, country) DO UPDATE SET
  devices = devices + excluded.devices, sessions = sessions + excluded.sessions, seconds = seconds + excluded.seconds
)sql");
    fold.bind(cutoff).step();
    Query remove(db_, "DELETE FROM presence_sessions WHERE started < ?");
    remove.bind(cutoff).step();
    // Read right after the DELETE, changes gives the number of sessions removed, which is returned
    // as the number folded.
    folded = sqlite3_changes(db_);
  });
  return folded;
}

std::vector<PresenceSession> UsageStore::sessions() {
  std::lock_guard lock(mutex_);
  Query query(db_,
              "SELECT id, app, device, name, platform, account, email, country, started, last_ping, ended "
              "FROM presence_sessions ORDER BY id");
  std::vector<PresenceSession> rows;
  while (query.step()) {
    PresenceSession row;
    row.id = query.integer(0);
    row.start = {query.text(1), query.text(2), query.text(3), query.text(4),
                 query.optionalText(5), query.optionalText(6), query.optionalText(7)};
    row.started = query.integer(8);
    row.lastPing = query.integer(9);
    // ended stays empty for a session that has not ended.
    if (!query.isNull(10)) row.ended = query.integer(10);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<DailyTotal> UsageStore::dailyTotals() {
  std::lock_guard lock(mutex_);
  Query query(db_,
              "SELECT day, app, platform, country, devices, sessions, seconds FROM usage_daily_totals "
              "ORDER BY day, app, platform, country");
  std::vector<DailyTotal> rows;
  while (query.step()) {
    rows.push_back({query.text(0), query.text(1), query.text(2), query.text(3), query.integer(4), query.integer(5),
                    query.integer(6)});
  }
  return rows;
}

UsageReport UsageStore::report() {
  std::lock_guard lock(mutex_);
  UsageReport report;
  // Recent days from the details, older ones from the totals; a folded day has no details left.
  const auto counts = [this](const char* sql) {
    std::vector<UsageReport::Count> rows;
    Query query(db_, sql);
    while (query.step()) rows.push_back({query.text(0), query.integer(1)});
    return rows;
  };
  // Sessions count distinct devices per day, and totals add their stored devices; UNION ALL
  // followed by sum combines both for the same day. Because folding removes every session of a
  // folded day, each day comes from one source. The newest day is listed first.
  report.devicesPerDay = counts(R"sql(
SELECT day, sum(devices) FROM (
  SELECT date(started, 'unixepoch') AS day, count(DISTINCT device) AS devices FROM presence_sessions GROUP BY 1
  UNION ALL
  SELECT day, sum(devices) FROM usage_daily_totals GROUP BY day)
GROUP BY day ORDER BY day DESC)sql");
  // Ordered by count descending, with ties broken by platform name.
  report.platforms = counts(R"sql(
SELECT platform, sum(devices) FROM (
  SELECT platform, count(DISTINCT device) AS devices FROM presence_sessions GROUP BY platform
  UNION ALL
  SELECT platform, sum(devices) FROM usage_daily_totals GROUP BY platform)
GROUP BY platform ORDER BY 2 DESC, 1)sql");
  // country = '' sorts the unknown country after known countries that have the same count.
  report.countries = counts(R"sql(
SELECT country, sum(devices) FROM (
  SELECT coalesce(country, '') AS country, count(DISTINCT device) AS devices FROM presence_sessions GROUP BY 1
  UNION ALL
  SELECT country, sum(devices) FROM usage_daily_totals GROUP BY country)
GROUP BY country ORDER BY 2 DESC, country = '', 1)sql");
  // Reviews to publish come first, then the newest. id breaks ties within the same second.
  Query reviews(db_,
                "SELECT app, rating, comment, publish, name, email, locale, platform, version, device, created "
                "FROM reviews ORDER BY publish DESC, created DESC, id DESC");
  while (reviews.step()) {
    Review review;
    review.app = reviews.text(0);
    review.rating = static_cast<int>(reviews.integer(1));
    review.comment = reviews.text(2);
    review.publish = reviews.integer(3) != 0;
    review.name = reviews.text(4);
    review.email = reviews.text(5);
    review.locale = reviews.text(6);
    review.platform = reviews.text(7);
    review.version = reviews.text(8);
    review.deviceId = reviews.text(9);
    review.created = reviews.integer(10);
    report.reviews.push_back(std::move(review));
  }
  return report;
}

}  // namespace talvino::server
