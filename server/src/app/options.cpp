/*
 * Builds ServerOptions from environment variables first and command-line arguments second, so a
 * flag on the command line overrides the variable for the same setting. Each setting is described
 * once in kSettings by its flag and variable. Values from both sources go through apply, which
 * validates a value and writes it into the options, dispatching on the flag text. parseOptions
 * stops at the first bad value, unknown option or help request and reports which.
 * parseListenAddress and usageText are exposed for other callers.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <thread>

namespace talvino::server {
namespace {

// Ties a command-line flag to its environment variable. The flag text is also the key apply uses
// to pick the branch.
struct Setting {
  const char* flag;
  const char* variable;
  // A switch: given alone on the command line ("--flag"), or as "--flag=yes|no".
  bool isSwitch = false;
};

constexpr Setting kListen{"--listen", "TALVINO_LISTEN"};
constexpr Setting kData{"--data", "TALVINO_DATA_DIR"};
constexpr Setting kWeb{"--web", "TALVINO_WEB_ROOT"};
constexpr Setting kPublicUrl{"--public-url", "TALVINO_PUBLIC_URL"};
constexpr Setting kThreads{"--threads", "TALVINO_THREADS"};
constexpr Setting kMaxBody{"--max-body", "TALVINO_MAX_BODY_BYTES"};
constexpr Setting kMaxConnections{"--max-connections", "TALVINO_MAX_CONNECTIONS"};
constexpr Setting kSmtpUrl{"--smtp-url", "TALVINO_SMTP_URL"};
constexpr Setting kSmtpFrom{"--smtp-from", "TALVINO_SMTP_FROM"};
constexpr Setting kSmtpUser{"--smtp-user", "TALVINO_SMTP_USER"};
constexpr Setting kSmtpPassword{"--smtp-password", "TALVINO_SMTP_PASSWORD"};
constexpr Setting kAllowOrigins{"--allow-origins", "TALVINO_ALLOW_ORIGINS"};
constexpr Setting kDatabase{"--database", "TALVINO_DATABASE"};
constexpr Setting kCountryDatabase{"--country-database", "TALVINO_COUNTRY_DATABASE"};
constexpr Setting kSpeechModel{"--speech-model", "TALVINO_SPEECH_MODEL"};
constexpr Setting kSpeechLoginRequired{"--speech-login-required", "TALVINO_SPEECH_LOGIN_REQUIRED", true};
constexpr Setting kSpeechWorkers{"--speech-workers", "TALVINO_SPEECH_WORKERS"};
constexpr Setting kSpeechQueue{"--speech-queue", "TALVINO_SPEECH_QUEUE"};
// Environment variables are read in this order, so the first invalid one in this order is the one
// reported. A setting missing from this array can be set from neither source.
constexpr Setting kSettings[] = {kListen,          kData,          kWeb,          kPublicUrl,     kThreads,
                                 kMaxBody,         kMaxConnections, kSmtpUrl,     kSmtpFrom,      kSmtpUser,
                                 kSmtpPassword,    kAllowOrigins,  kDatabase,     kCountryDatabase, kSpeechModel,
                                 kSpeechLoginRequired, kSpeechWorkers, kSpeechQueue};

// from_chars must consume the whole text, and the value must lie within low and high. "12" passes,
// while "12x", " 12", "+12" and out-of-range values fail. For unsigned types a leading minus also
// fails, and overflow comes back as an error.
template <class Number>
std::optional<Number> parseNumber(const std::string& text, Number low, Number high) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// Applies one setting's value; returns an error description, empty when it was accepted.
std::string apply(const Setting& setting, const std::string& value, ServerOptions& options) {
  // Dispatch is on the flag text even for values read from the environment, so each branch serves
  // both sources.
  const std::string name = setting.flag;
  if (name == kListen.flag) {
    // parseListenAddress writes host and port only on success, so a bad value leaves the earlier
    // ones in place.
    if (!parseListenAddress(value, options.host, options.port)) return "expected HOST:PORT, got \"" + value + "\"";
  } else if (name == kData.flag) {
    if (value.empty()) return "the data directory must not be empty";
    options.dataDir = value;
  } else if (name == kWeb.flag) {
    options.webRoot = value;
  } else if (name == kPublicUrl.flag) {
    // Only the scheme is checked; the rest of the address is taken as given.
    if (!value.starts_with("http://") && !value.starts_with("https://")) return "expected an http:// or https:// address";
    options.publicUrl = value;
  } else if (name == kThreads.flag) {
    const auto threads = parseNumber<unsigned>(value, 1, 256);
    if (!threads) return "expected a number of threads from 1 to 256";
    options.threads = *threads;
  } else if (name == kMaxBody.flag) {
    // The upper bound, 1 << 30, is 1073741824 bytes, the figure quoted in the message.
    const auto bytes = parseNumber<std::size_t>(value, 1024, std::size_t{1} << 30);
    if (!bytes) return "expected a number of bytes from 1024 to 1073741824";
    options.maxBodyBytes = *bytes;
  } else if (name == kMaxConnections.flag) {
    const auto connections = parseNumber<std::size_t>(value, 1, 1'000'000);
    if (!connections) return "expected a number of connections from 1 to 1000000";
    options.maxConnections = *connections;
  } else if (name == kDatabase.flag) {
    if (!value.starts_with("postgresql://") && !value.starts_with("postgres://")) return "expected a postgresql:// address";
    options.database = value;
  } else if (name == kCountryDatabase.flag) {
    options.countryDatabase = value;
  } else if (name == kSpeechModel.flag) {
    options.speech.model = value;
  } else if (name == kSpeechLoginRequired.flag) {
    // Only these exact lower-case spellings are accepted, so "Yes" is an error.
    if (value == "yes" || value == "true" || value == "1") {
      options.speech.loginRequired = true;
    } else if (value == "no" || value == "false" || value == "0") {
      options.speech.loginRequired = false;
    } else {
      return "expected yes or no";
    }
  } else if (name == kSpeechWorkers.flag) {
    const auto workers = parseNumber<unsigned>(value, 1, 64);
    if (!workers) return "expected a number of workers from 1 to 64";
    options.speech.workers = *workers;
  } else if (name == kSpeechQueue.flag) {
    const auto queue = parseNumber<std::size_t>(value, 0, 10'000);
    if (!queue) return "expected a number of recordings from 0 to 10000";
    options.speech.queue = *queue;
  } else if (name == kSmtpUrl.flag) {
    if (!value.starts_with("smtp://") && !value.starts_with("smtps://")) return "expected an smtp:// or smtps:// address";
    options.smtpUrl = value;
  } else if (name == kSmtpFrom.flag) {
    // The value needs an "@" and no space, angle bracket or line break, because formatMessage and
    // SmtpMailer place it inside <...> in headers and in the envelope.
    if (value.find('@') == std::string::npos || value.find_first_of(" <>\r\n") != std::string::npos) {
      return "expected an e-mail address";
    }
    options.smtpFrom = value;
  } else if (name == kSmtpUser.flag) {
    options.smtpUser = value;
  } else if (name == kSmtpPassword.flag) {
    options.smtpPassword = value;
  } else if (name == kAllowOrigins.flag) {
    // Each application replaces the whole list, so a flag given after the variable discards the
    // variable's origins rather than adding to them.
    options.allowedOrigins.clear();
    // The value is split on commas and empty pieces are dropped: "a,,b," gives a and b. Pieces are
    // not trimmed, so " b" keeps its space. The <= bound lets an empty value run once and leave an
    // empty list.
    for (std::size_t start = 0; start <= value.size();) {
      const auto comma = value.find(',', start);
      const std::string origin = value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (!origin.empty()) options.allowedOrigins.push_back(origin);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return {};
}

}  // namespace

bool parseListenAddress(const std::string& text, std::string& host, std::uint16_t& port) {
  // The port follows the last colon, so bracketed IPv6 works: "[::1]:8787" gives host ::1 and port
  // 8787. A colon in the first position means there is no host, which fails.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string address = text.substr(0, colon);
  // Brackets are removed only as a pair around at least one character, so "[]" and "[::1" fail.
  if (address.front() == '[') {
    if (address.back() != ']' || address.size() < 3) return false;
    address = address.substr(1, address.size() - 2);
  }
  // Port 0 is accepted. An empty port fails because from_chars finds no digits.
  const auto number = parseNumber<std::uint16_t>(text.substr(colon + 1), 0, 65535);
  if (!number) return false;
  // Only the exact name localhost is replaced, by the IPv4 loopback address; every other host is
  // kept as written.
  host = address == "localhost" ? "127.0.0.1" : address;
  port = *number;
  return true;
}

// This text is kept in step with kSettings and apply by hand; nothing checks that every flag
// appears here.
std::string usageText() {
  return "Usage: talvino-server [options]\n"
         "       talvino-server report --data DIR   active devices, platforms, countries and reviews\n"
         "\n"
         "Reference publisher server: resource catalogue and files, update feed and files,\n"
         "accounts and progress synchronisation, and the interface's web build.\n"
         "\n"
         "Options (each also read from the environment variable shown):\n"
         "  --listen HOST:PORT   address to listen on (TALVINO_LISTEN; default 127.0.0.1:8787)\n"
         "  --data DIR           data directory (TALVINO_DATA_DIR; default ./talvino-data)\n"
         "  --web DIR            web build to serve at / (TALVINO_WEB_ROOT; default: none)\n"
         "  --public-url URL     address clients reach this server at, used in update file\n"
         "                       addresses (TALVINO_PUBLIC_URL; default http://HOST:PORT)\n"
         "  --threads N          worker threads (TALVINO_THREADS; default: processors, 2 to 8)\n"
         "  --max-body BYTES     largest request body accepted (TALVINO_MAX_BODY_BYTES; default 1048576)\n"
         "  --max-connections N  open connections at most; then idle ones are closed, or newcomers\n"
         "                       refused with 503 (TALVINO_MAX_CONNECTIONS; default: half the\n"
         "                       descriptor limit, at most 1024)\n"
         "  --database URL       PostgreSQL database shared by several instances, postgresql://...\n"
         "                       (TALVINO_DATABASE; default: SQLite in the data directory)\n"
         "  --country-database FILE  MaxMind-format country database for the presence of devices whose\n"
         "                       learners agreed to give their country (TALVINO_COUNTRY_DATABASE)\n"
         "  --smtp-url URL       SMTP server for e-mail, smtp://HOST:587 (STARTTLS) or smtps://HOST:465\n"
         "                       (TALVINO_SMTP_URL; default: messages are written to DATA/outbox/)\n"
         "  --smtp-from ADDRESS  sender of e-mail (TALVINO_SMTP_FROM; default talvino@localhost)\n"
         "  --smtp-user NAME     SMTP user name (TALVINO_SMTP_USER)\n"
         "  --smtp-password PW   SMTP password (TALVINO_SMTP_PASSWORD; prefer the variable, a flag\n"
         "                       is visible to other users of the machine)\n"
         "  --allow-origins LIST page origins, comma-separated, allowed to call the account API from\n"
         "                       another origin (TALVINO_ALLOW_ORIGINS; default talvino://localhost)\n"
         "  --speech-model FILE  speech recognition model of the web build's /api/speech, a whisper.cpp\n"
         "                       model file (TALVINO_SPEECH_MODEL; default: none, the service answers 503)\n"
         "  --speech-login-required  /api/speech only for signed-in learners\n"
         "                       (TALVINO_SPEECH_LOGIN_REQUIRED=yes)\n"
         "  --speech-workers N   recognitions running at once (TALVINO_SPEECH_WORKERS; default 1)\n"
         "  --speech-queue N     recordings waiting for a worker at most, then 503\n"
         "                       (TALVINO_SPEECH_QUEUE; default 8)\n"
         "  -h, --help           show this help\n"
         "\n"
         "Data directory:\n"
         "  talvino.sqlite3                 the server's database (created and migrated at start):\n"
         "                                  file digests, accounts, sessions, snapshots\n"
         "  outbox/                         e-mail messages, when no SMTP server is set\n"
         "  resources.json                  {\"<key>\": {\"version\": N, \"minAppVersion\": \"2.3.0\"}}\n"
         "  resources/<key>                 the resource files\n"
         "  releases/releases.json          {\"releases\": [{\"version\", \"notes\", \"pub_date\",\n"
         "                                   \"platforms\": {\"darwin-aarch64\": {\"file\": NAME}}}]}\n"
         "  releases/NAME, NAME.minisig     update files and their minisign signatures\n";
}

ParsedOptions parseOptions(const std::vector<std::string>& arguments, const EnvironmentLookup& environment) {
  ParsedOptions parsed;
  // The default is the processor count clamped to 2 through 8. hardware_concurrency returns 0 when
  // the count is unknown, and that becomes 2.
  parsed.options.threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  for (const Setting& setting : kSettings) {
    const char* value = environment(setting.variable);
    // An unset or empty variable is skipped, so setting a variable to an empty string leaves the
    // default in place.
    if (value == nullptr || *value == '\0') continue;
    if (auto error = apply(setting, value, parsed.options); !error.empty()) {
      return {ParsedOptions::Kind::Error, {}, std::string(setting.variable) + ": " + error};
    }
  }
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Help wins only if it is reached before an error: "--bogus --help" reports the unknown
    // option.
    if (argument == "-h" || argument == "--help") return {ParsedOptions::Kind::Help, {}, {}};
    const auto equals = argument.find('=');
    // The flag is the text before the first "=", so a value may itself contain "=".
    const std::string flag = argument.substr(0, equals);
    const Setting* setting = nullptr;
    for (const Setting& candidate : kSettings) {
      if (flag == candidate.flag) setting = &candidate;
    }
    if (setting == nullptr) return {ParsedOptions::Kind::Error, {}, "unknown option \"" + argument + "\""};
    std::string value;
    if (equals != std::string::npos) {
      value = argument.substr(equals + 1);
    } else if (setting->isSwitch) {
      value = "yes";
    } else if (i + 1 < arguments.size()) {
      // Otherwise the next argument is taken as the value even when it starts with "--", and the
      // index skips past it.
      value = arguments[++i];
    } else {
      return {ParsedOptions::Kind::Error, {}, flag + " needs a value"};
    }
    // A value given on the command line runs through the same checks as one from the environment.
    // Errors name the flag rather than the variable.
    if (auto error = apply(*setting, value, parsed.options); !error.empty()) {
      return {ParsedOptions::Kind::Error, {}, flag + ": " + error};
    }
  }
  return parsed;
}

}  // namespace talvino::server
