/*
 * Builds the answer to an update check, re-reading releases.json on every call. check picks the
 * highest version above the client's that has at least one signed file for the client's target,
 * then lists every signed platform of that release with its download URL and Base64 signature.
 * signatureOf needs both the file and its ".minisig" to open through openFile, which applies the
 * file name rule before opening anything in the releases directory. A newer release without a
 * signed file for the target is passed over, so an older signed one can still be offered.
 */
#include "releases/update_feed.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "releases/base64.h"
#include "releases/release_manifest.h"

namespace talvino::server {
namespace {

// A minisign signature file is four short lines; anything much larger is not one.
constexpr std::size_t kMaxSignatureBytes = 4096;

}  // namespace

// Trailing slashes are trimmed so the base joins kReleaseFilesPrefix without a doubled slash; a
// base ending in "//" loses both.
UpdateFeed::UpdateFeed(std::filesystem::path dataDir, std::string publicBaseUrl)
    : releasesDir_(dataDir / "releases"), publicBaseUrl_(std::move(publicBaseUrl)) {
  while (!publicBaseUrl_.empty() && publicBaseUrl_.back() == '/') publicBaseUrl_.pop_back();
}

OpenOutcome UpdateFeed::openFile(std::string_view name) const {
  if (!isValidReleaseFileName(name)) return {};
  return openServedFile(releasesDir_, std::string(name));
}

std::optional<std::string> UpdateFeed::checkManifest() const {
  std::string error;
  // Gives the load error, or nothing when the manifest loads, which includes when it is absent.
  if (loadReleases(releasesDir_, error)) return std::nullopt;
  return error;
}

std::optional<std::string> UpdateFeed::signatureOf(const std::string& file) const {
  if (!openFile(file).opened()) return std::nullopt;
  auto signature = openFile(file + ".minisig");
  if (!signature.opened()) return std::nullopt;
  // Reading at most one byte past the limit tells an oversized file from one exactly at the limit:
  // a 10 KB file yields 4097 bytes and is rejected.
  std::string text(std::min<std::uint64_t>(signature.file->identity.size, kMaxSignatureBytes + 1), '\0');
  boost::beast::error_code error;
  std::size_t got = 0;
  while (got < text.size() && !error) {
    const std::size_t step = signature.file->file->read(text.data() + got, text.size() - got, error);
    // A zero-byte read ends the loop, so it cannot spin at end of file.
    if (step == 0) break;
    got += step;
  }
  text.resize(got);
  if (text.empty() || text.size() > kMaxSignatureBytes) return std::nullopt;
  return toBase64(text);
}

FeedAnswer UpdateFeed::check(std::string_view target, const Version& current) const {
  std::string error;
  const auto releases = loadReleases(releasesDir_, error);
  if (!releases) return {FeedAnswer::Kind::Failed, {}, error};

  // The dash makes target "darwin" match "darwin-aarch64" but not "darwinx-aarch64".
  const std::string targetPrefix = std::string(target) + "-";
  const Release* newest = nullptr;
  nlohmann::json newestPlatforms;
  for (const Release& release : *releases) {
    // Only versions strictly newer than the client's count, and each must also beat the best found
    // so far, so of two equal versions the first in the manifest wins.
    if (compareVersions(release.version, current) <= 0) continue;
    if (newest && compareVersions(release.version, newest->version) <= 0) continue;
    nlohmann::json platforms = nlohmann::json::object();
    bool servesTarget = false;
    for (const ReleasePlatform& platform : release.platforms) {
      const auto signature = signatureOf(platform.file);
      if (!signature) continue;
      platforms[platform.key] = {{"url", publicBaseUrl_ + std::string(kReleaseFilesPrefix) + platform.file},
                                 {"signature", *signature}};
      servesTarget = servesTarget || platform.key.starts_with(targetPrefix);
    }
    if (!servesTarget) continue;
    newest = &release;
    newestPlatforms = std::move(platforms);
  }
  // Nothing newer is signed for this target: the default answer is returned.
  if (!newest) return {};

  nlohmann::json feed = {{"version", newest->versionText}, {"notes", newest->notes}};
  if (newest->pubDate) feed["pub_date"] = *newest->pubDate;
  feed["platforms"] = std::move(newestPlatforms);
  return {FeedAnswer::Kind::Update, std::move(feed), {}};
}

}  // namespace talvino::server
