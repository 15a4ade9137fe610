#pragma once
// The resources a publisher offers: files under DIR/resources/<key>, described by
// DIR/resources.json, which maps each key to its revision and optional lowest app version:
//   { "voices/fr.json": { "version": 3, "minAppVersion": "2.3.0" }, ... }
// Size and digest are never written by hand; they are read from the file itself.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/digest_cache.h"
#include "files/open_file.h"

namespace talvino::server {

inline constexpr std::string_view kResourceUrlPrefix = "/api/resources/";

struct CatalogueResult {
  std::optional<nlohmann::json> resources;  // key -> {version, size, sha256, url, minAppVersion}
  std::string error;                        // when there are no resources
  // The failure may pass by itself (a file could not be opened, or changed while hashed), as
  // opposed to a publisher's file that must be fixed.
  bool temporary = false;
};

class ResourceLibrary {
 public:
  ResourceLibrary(std::filesystem::path dataDir, DigestCache& digests);

  // The catalogue's `resources` object, handed to `done` once every digest is known. Entries whose
  // key is invalid, whose description is malformed or whose file is missing are left out with a
  // line on standard error. Nothing (and an error) when resources.json exists but cannot be read
  // as a JSON object, or a described file could not be opened or hashed: an entry is never
  // dropped because of a fault of the server's own.
  void catalogue(std::function<void(CatalogueResult)> done) const;

  // Checks that resources.json can be read; the error when it cannot.
  std::optional<std::string> checkDescriptions() const;

  // The file of a key (a key that is not valid is missing).
  OpenOutcome open(std::string_view key) const;
  void sha256(std::string_view key, const OpenFile& file, DigestCache::Done done) const;

 private:
  std::filesystem::path dataDir_;
  DigestCache& digests_;
};

}  // namespace talvino::server
