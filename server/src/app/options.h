#pragma once
// Settings of the server, from command-line flags, else environment variables, else defaults.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "recognition/speech_options.h"

namespace talvino::server {

struct ServerOptions {
  std::string host = "127.0.0.1";  // loopback unless asked otherwise
  std::uint16_t port = 8787;
  std::filesystem::path dataDir = "talvino-data";
  std::filesystem::path webRoot;  // empty: no web build is served
  std::string publicUrl;          // empty: "http://<host>:<port>"
  unsigned threads = 4;
  std::size_t maxBodyBytes = 1024 * 1024;
  std::size_t maxConnections = 0;  // 0: half the descriptor limit, at most 1024
  // "postgresql://…": accounts, sessions, rate limits and snapshots in PostgreSQL, shared by every
  // instance using it; empty: SQLite in the data directory.
  std::string database;
  // E-mail: through this SMTP server when set, otherwise into DATA/outbox/.
  std::string smtpUrl;
  std::string smtpFrom = "talvino@localhost";
  std::string smtpUser;
  std::string smtpPassword;
  // A MaxMind-format country database: the country of consenting devices' presence is derived
  // from their address with it (the address itself is never stored). Empty: no countries.
  std::filesystem::path countryDatabase;
  // Page origins allowed to call the account and synchronisation API from elsewhere.
  std::vector<std::string> allowedOrigins{"talvino://localhost"};
  // The web build's speech recognition ("/api/speech").
  SpeechOptions speech;
  // Seconds since the epoch; tests replace it to reach expiry times. Not a command-line setting.
  std::function<std::int64_t()> clock;
  // A presence connection silent this long is closed. Not a command-line setting.
  std::chrono::milliseconds presenceSilence{60'000};
};

struct ParsedOptions {
  enum class Kind { Run, Help, Error } kind = Kind::Run;
  ServerOptions options;
  std::string error;
};

using EnvironmentLookup = std::function<const char*(const char* name)>;

ParsedOptions parseOptions(const std::vector<std::string>& arguments, const EnvironmentLookup& environment);
std::string usageText();

// "127.0.0.1:8787", "[::1]:8787" or "localhost:8787"; false when malformed.
bool parseListenAddress(const std::string& text, std::string& host, std::uint16_t& port);

}  // namespace talvino::server
