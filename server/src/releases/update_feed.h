#pragma once
// The update feed: for an installed version on one operating system and processor, the newest
// signed release that is newer, in the feed shape the updater reads:
//   { "version", "notes", "pub_date", "platforms": { "<target>-<arch>": { "url", "signature" } } }
// `signature` is the Base64 text of the file's ".minisig" file; `url` is the full address of the
// update file on this server. A platform whose file or signature is missing is never offered.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/open_file.h"
#include "releases/version.h"

namespace talvino::server {

inline constexpr std::string_view kReleaseFilesPrefix = "/api/apps/talvino/releases/";

struct FeedAnswer {
  enum class Kind { NoUpdate, Update, Failed } kind = Kind::NoUpdate;
  nlohmann::json feed;  // for Update
  std::string error;    // for Failed
};

class UpdateFeed {
 public:
  // `publicBaseUrl` is this server's address as clients reach it, e.g. "https://host".
  UpdateFeed(std::filesystem::path dataDir, std::string publicBaseUrl);

  // A release qualifies when it is newer than `current` and offers a signed file for the same
  // target (operating system); the newest qualifying release is answered with all its signed
  // platforms, so that a client may also pick another architecture its system can run.
  FeedAnswer check(std::string_view target, const Version& current) const;

  // An update file or signature, by its plain name.
  OpenOutcome openFile(std::string_view name) const;
  // Checks that releases.json can be read; the error when it cannot.
  std::optional<std::string> checkManifest() const;

 private:
  std::optional<std::string> signatureOf(const std::string& file) const;

  std::filesystem::path releasesDir_;
  std::string publicBaseUrl_;
};

}  // namespace talvino::server
