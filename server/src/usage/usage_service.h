#pragma once
// The usage services of the publisher: the presence connections of consenting devices, the
// erasure of a device's usage data, reviews, and the periodic fold of aged details into
// anonymous daily totals. Database writes run on one thread of their own, in arrival order, so
// that neither the network threads nor a slow disk hold each other up.
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>

#include "http/types.h"
#include "usage/usage_store.h"

namespace talvino::server {

class CountryLookup;
class PresenceConnection;

struct UsageSettings {
  std::filesystem::path dataDir;
  // A country database in the MaxMind format; empty: no country is ever recorded.
  std::filesystem::path countryDatabase;
  // Seconds since the epoch.
  std::function<std::int64_t()> clock;
  // A presence connection from which nothing arrives for this long is closed.
  std::chrono::milliseconds presenceSilence{60'000};
  // How often aged details are folded (also once at start).
  std::chrono::milliseconds foldInterval{3'600'000};
};

// The usage database's file name in the data directory.
inline constexpr const char* kUsageDatabaseFile = "usage.sqlite3";

class UsageService {
 public:
  static std::unique_ptr<UsageService> start(UsageSettings settings, std::string& error);
  ~UsageService();

  UsageStore& store() { return *store_; }
  std::int64_t now() const { return settings_.clock(); }
  // Runs a database change on the writer thread, after every change queued before it.
  void write(std::function<void()> change);

  // Takes over a connection asking for "/ws/presence".
  void acceptPresence(boost::beast::tcp_stream stream, Request request, boost::beast::flat_buffer buffer);
  // Closes every presence connection (the server is stopping).
  void closeAll();
  std::size_t openConnections();

  // Used by the connections.
  const UsageSettings& settings() const { return settings_; }
  void opened(const std::shared_ptr<PresenceConnection>& connection);
  void released(PresenceConnection* connection);
  // The country of a client address, when a country database is configured and knows it.
  std::optional<std::string> countryOf(const std::string& address) const;

 private:
  explicit UsageService(UsageSettings settings);
  void foldLoop();

  UsageSettings settings_;
  std::unique_ptr<UsageStore> store_;
  std::unique_ptr<CountryLookup> countries_;
  boost::asio::thread_pool writer_{1};

  std::mutex connectionsMutex_;
  std::unordered_map<PresenceConnection*, std::weak_ptr<PresenceConnection>> connections_;
  bool closing_ = false;

  std::mutex foldMutex_;
  std::condition_variable foldWake_;
  bool stopping_ = false;
  std::thread folder_;
};

}  // namespace talvino::server
