/*
 * Reads releases.json into Release records and tolerates bad entries. parseReleases requires only
 * a top-level object with a "releases" array. readRelease checks each entry: it drops the whole
 * release when its version, notes, pub_date or platforms have the wrong shape, and drops single
 * platforms whose key or file name is unfit. Each drop writes a line through skip. loadReleases
 * handles the file itself and treats a manifest that does not exist as an empty list.
 */
#include "releases/release_manifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace talvino::server {
namespace {

using nlohmann::json;

void skip(const std::string& what, const char* why) {
  std::fprintf(stderr, "talvino-server: releases.json: %s left out: %s\n", what.c_str(), why);
}

// The key needs a dash with at least one character on each side, and only lowercase letters,
// digits, "_" and "-": "darwin-aarch64" passes, while "-x64", "linux-" and "Linux-x64" fail.
bool isPlatformKey(std::string_view key) {
  const auto dash = key.find('-');
  return dash != std::string_view::npos && dash > 0 && dash + 1 < key.size() &&
         std::all_of(key.begin(), key.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
         });
}

std::optional<Release> readRelease(const json& entry, std::size_t index) {
  // Entries are numbered from 1 in messages, so the first is "release #1".
  const std::string where = "release #" + std::to_string(index + 1);
  if (!entry.is_object() || !entry.contains("version") || !entry["version"].is_string()) {
    skip(where, "\"version\" must be a string");
    return std::nullopt;
  }
  Release release;
  release.versionText = entry["version"].get<std::string>();
  const auto version = parseVersion(release.versionText);
  if (!version) {
    skip(where, "\"version\" is not of the form MAJOR.MINOR.PATCH");
    return std::nullopt;
  }
  release.version = *version;
  // Absent members take defaults: notes "", pub_date null, platforms an empty object. A release
  // with only a valid version is therefore kept, with no platforms.
  const json notes = entry.value("notes", json(""));
  const json pubDate = entry.value("pub_date", json());
  const json platforms = entry.value("platforms", json::object());
  if (!notes.is_string() || !(pubDate.is_null() || pubDate.is_string()) || !platforms.is_object()) {
    skip(where, "\"notes\" and \"pub_date\" must be strings, \"platforms\" an object");
    return std::nullopt;
  }
  release.notes = notes.get<std::string>();
  if (pubDate.is_string()) release.pubDate = pubDate.get<std::string>();
  for (const auto& [key, platform] : platforms.items()) {
    // A platform that is not an object, or has no "file", gets a null file and fails the check
    // below.
    const json file = platform.is_object() ? platform.value("file", json()) : json();
    if (!isPlatformKey(key) || !file.is_string() || !isValidReleaseFileName(file.get<std::string>())) {
      skip(where + " platform \"" + key + "\"", "needs a \"<target>-<arch>\" key and a plain \"file\" name");
      continue;
    }
    release.platforms.push_back({key, file.get<std::string>()});
  }
  return release;
}

}  // namespace

bool isValidReleaseFileName(std::string_view name) {
  // No "/" and no leading dot means the name is one path component that cannot be ".", ".." or a
  // hidden file.
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

std::optional<std::vector<Release>> loadReleases(const std::filesystem::path& releasesDir, std::string& error) {
  const auto file = releasesDir / "releases.json";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // Only a manifest that does not exist means no releases; one that exists but cannot be opened
    // is an error.
    if (!std::filesystem::exists(file)) return std::vector<Release>{};
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto releases = parseReleases(text);
  // Only a failure of the overall shape sets error; malformed entries are logged and left out.
  if (!releases) error = file.string() + " must be a JSON object with a \"releases\" array";
  return releases;
}

std::optional<std::vector<Release>> parseReleases(std::string_view text) {
  // With exceptions off, malformed JSON gives a discarded value instead of throwing.
  const json manifest = json::parse(text, nullptr, false);
  if (manifest.is_discarded() || !manifest.is_object() || !manifest.contains("releases") ||
      !manifest["releases"].is_array()) {
    return std::nullopt;
  }
  std::vector<Release> releases;
  const json& entries = manifest["releases"];
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (auto release = readRelease(entries[i], i)) releases.push_back(std::move(*release));
  }
  return releases;
}

}  // namespace talvino::server
