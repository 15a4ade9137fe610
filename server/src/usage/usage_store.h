#pragma once
// What the publisher learns about the use of the application, in its own SQLite file beside the
// account database: presence sessions of devices whose learners agreed, anonymous daily totals
// once the details have aged, and the reviews learners send. Thread-safe: one connection behind
// a mutex (the writes are small and few).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace talvino::server {

// Details are kept this long, then only the day's anonymous totals remain.
inline constexpr std::int64_t kUsageRetentionSeconds = 90 * 86'400;

struct PresenceStart {
  std::string app;
  std::string device;
  std::string name;
  std::string platform;
  std::optional<std::string> account;
  std::optional<std::string> email;
  std::optional<std::string> country;
};

struct PresenceSession {
  std::int64_t id = 0;
  PresenceStart start;
  std::int64_t started = 0;
  std::int64_t lastPing = 0;
  std::optional<std::int64_t> ended;
};

struct Review {
  std::string app;
  int rating = 0;
  std::string comment;
  bool publish = false;
  std::string name;
  std::string email;
  std::string locale;
  std::string platform;
  std::string version;
  std::string deviceId;
  std::int64_t created = 0;
};

// One day's use, without anything that tells devices apart.
struct DailyTotal {
  std::string day;  // YYYY-MM-DD, UTC
  std::string app;
  std::string platform;
  std::string country;  // empty when unknown
  std::int64_t devices = 0;
  std::int64_t sessions = 0;
  std::int64_t seconds = 0;
};

struct UsageReport {
  struct Count {
    std::string key;
    std::int64_t devices = 0;
  };
  std::vector<Count> devicesPerDay;  // day -> active devices, newest first
  std::vector<Count> platforms;      // most devices first
  std::vector<Count> countries;      // most devices first; "" when unknown
  std::vector<Review> reviews;       // published first, then newest first
};

class UsageStore {
 public:
  // Creates or migrates the database; never follows a symbolic link.
  static std::unique_ptr<UsageStore> open(const std::filesystem::path& file, std::string& error);
  ~UsageStore();
  UsageStore(const UsageStore&) = delete;
  UsageStore& operator=(const UsageStore&) = delete;

  // Every method throws StoreError when the database fails.
  std::int64_t startSession(const PresenceStart& start, std::int64_t now);
  void ping(std::int64_t session, std::int64_t now);
  void endSession(std::int64_t session, std::int64_t now);
  // Every presence session of the device, for this application; returns how many.
  std::int64_t forgetDevice(const std::string& app, const std::string& device);
  void addReview(const Review& review);

  // Folds the sessions of every whole UTC day that ended more than the retention period before
  // `now` into daily totals and deletes them; returns how many sessions were folded.
  std::int64_t foldExpired(std::int64_t now);

  std::vector<PresenceSession> sessions();
  std::vector<DailyTotal> dailyTotals();
  UsageReport report();

 private:
  explicit UsageStore(sqlite3* db) : db_(db) {}
  bool migrate(std::string& error);

  std::mutex mutex_;
  sqlite3* db_;
};

}  // namespace talvino::server
