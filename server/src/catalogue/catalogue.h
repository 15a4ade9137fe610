#pragma once
// The resources a publisher offers: files under DIR/resources/<key>, described by
// DIR/resources.json, which maps each key to its revision and optional lowest app version:
//   { "voices/fr.json": { "version": 3, "minAppVersion": "2.3.0" }, ... }
// Size and digest are never written by hand; they are read from the file itself.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/digest_cache.h"
#include "files/open_file.h"

namespace talvino::server {

inline constexpr std::string_view kResourceUrlPrefix = "/api/resources/";

class ResourceLibrary {
 public:
  ResourceLibrary(std::filesystem::path dataDir, DigestCache& digests);

  // The catalogue's `resources` object: key -> {version, size, sha256, url, minAppVersion}.
  // Entries whose key is invalid, whose description is malformed or whose file is missing are
  // left out with a line on standard error. Nothing (and `error` set) when resources.json exists
  // but cannot be read as a JSON object, or a file changed while it was being hashed.
  std::optional<nlohmann::json> catalogue(std::string& error) const;

  // The file of a valid key, when it exists as a regular file.
  std::optional<OpenFile> open(std::string_view key) const;
  std::optional<std::string> sha256(std::string_view key, const OpenFile& file) const;

 private:
  std::filesystem::path dataDir_;
  DigestCache& digests_;
};

}  // namespace talvino::server
