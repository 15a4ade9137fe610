#pragma once
// The publisher's releases: DIR/releases/releases.json lists them, and each update file lies
// beside it with its minisign signature (the file's name followed by ".minisig"):
//   { "releases": [ { "version": "2.4.0", "notes": "...", "pub_date": "2026-12-01T09:00:00Z",
//                     "platforms": { "darwin-aarch64": { "file": "Talvino_2.4.0_aarch64.dmg" } } } ] }
// Signatures are made offline with the publisher's secret key; the server never holds that key.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "releases/version.h"

namespace talvino::server {

struct ReleasePlatform {
  std::string key;  // "<target>-<arch>", e.g. "darwin-aarch64"
  std::string file;
};

struct Release {
  std::string versionText;
  Version version;
  std::string notes;
  std::optional<std::string> pubDate;
  std::vector<ReleasePlatform> platforms;
};

// Names an update file may have: one component of letters, digits, ".", "_" and "-", not
// beginning with a dot.
bool isValidReleaseFileName(std::string_view name);

// The releases of the manifest; an absent manifest means no releases. Releases or platforms that
// are malformed are left out with a line on standard error. Nothing (and `error` set) when the
// manifest cannot be read as a JSON object with a "releases" array.
std::optional<std::vector<Release>> loadReleases(const std::filesystem::path& releasesDir, std::string& error);
// The same from the manifest's text; nothing when it is not a JSON object with a "releases" array.
std::optional<std::vector<Release>> parseReleases(std::string_view text);

}  // namespace talvino::server
