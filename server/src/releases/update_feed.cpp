#include "releases/update_feed.h"

#include <fstream>
#include <iterator>

#include "releases/base64.h"
#include "releases/release_manifest.h"

namespace talvino::server {
namespace {

// A minisign signature file is four short lines; anything much larger is not one.
constexpr std::size_t kMaxSignatureBytes = 4096;

}  // namespace

UpdateFeed::UpdateFeed(std::filesystem::path dataDir, std::string publicBaseUrl)
    : releasesDir_(dataDir / "releases"), publicBaseUrl_(std::move(publicBaseUrl)) {
  while (!publicBaseUrl_.empty() && publicBaseUrl_.back() == '/') publicBaseUrl_.pop_back();
}

std::optional<OpenFile> UpdateFeed::openFile(std::string_view name) const {
  if (!isValidReleaseFileName(name)) return std::nullopt;
  return openRegularFile(releasesDir_ / std::string(name));
}

std::optional<std::string> UpdateFeed::signatureOf(const std::string& file) const {
  if (!openFile(file)) return std::nullopt;
  std::ifstream in(releasesDir_ / (file + ".minisig"), std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (text.empty() || text.size() > kMaxSignatureBytes) return std::nullopt;
  return toBase64(text);
}

FeedAnswer UpdateFeed::check(std::string_view target, const Version& current) const {
  std::string error;
  const auto releases = loadReleases(releasesDir_, error);
  if (!releases) return {FeedAnswer::Kind::Failed, {}, error};

  const std::string targetPrefix = std::string(target) + "-";
  const Release* newest = nullptr;
  nlohmann::json newestPlatforms;
  for (const Release& release : *releases) {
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
  if (!newest) return {};

  nlohmann::json feed = {{"version", newest->versionText}, {"notes", newest->notes}};
  if (newest->pubDate) feed["pub_date"] = *newest->pubDate;
  feed["platforms"] = std::move(newestPlatforms);
  return {FeedAnswer::Kind::Update, std::move(feed), {}};
}

}  // namespace talvino::server
