#include "catalogue/catalogue.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "resources/key.h"

namespace talvino::server {
namespace {

using nlohmann::json;

void skip(const std::string& key, const char* why) {
  std::fprintf(stderr, "talvino-server: resources.json: \"%s\" left out of the catalogue: %s\n", key.c_str(), why);
}

std::optional<json> readDescriptions(const std::filesystem::path& file, std::string& error, bool& temporary) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (descriptor < 0) {
    const int reason = errno;
    if (reason == ENOENT) return json::object();  // nothing offered yet
    error = "cannot read " + file.string() + ": " + std::strerror(reason);
    temporary = true;
    return std::nullopt;
  }
  std::string text;
  char block[65536];
  for (;;) {
    const ssize_t got = ::read(descriptor, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "cannot read " + file.string() + ": " + std::strerror(errno);
      ::close(descriptor);
      return std::nullopt;
    }
    if (got == 0) break;
    text.append(block, static_cast<std::size_t>(got));
  }
  ::close(descriptor);
  json descriptions = json::parse(text, nullptr, false);
  if (descriptions.is_discarded() || !descriptions.is_object()) {
    error = file.string() + " is not a JSON object";
    return std::nullopt;
  }
  return descriptions;
}

bool isRevision(const json& value) {
  return value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max();
}

struct PendingEntry {
  std::string key;
  json version;
  json minAppVersion;
  OpenFile file;
};

// Gathers the digests of every entry, which arrive from any thread, and answers once.
struct CatalogueJoin {
  std::mutex mutex;
  std::vector<PendingEntry> entries;
  std::vector<std::optional<std::string>> digests;
  std::size_t remaining = 0;
  std::function<void(CatalogueResult)> done;

  void finish() {
    CatalogueResult result;
    json resources = json::object();
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const PendingEntry& entry = entries[i];
      if (!digests[i]) {
        result.error = "resources/" + entry.key + " could not be hashed (changed while being read?)";
        result.temporary = true;
        return done(std::move(result));
      }
      resources[entry.key] = json{{"version", entry.version},
                                  {"size", entry.file.identity.size},
                                  {"sha256", *digests[i]},
                                  {"url", std::string(kResourceUrlPrefix) + entry.key},
                                  {"minAppVersion", entry.minAppVersion}};
    }
    result.resources = std::move(resources);
    done(std::move(result));
  }
};

}  // namespace

ResourceLibrary::ResourceLibrary(std::filesystem::path dataDir, DigestCache& digests)
    : dataDir_(std::move(dataDir)), digests_(digests) {}

OpenOutcome ResourceLibrary::open(std::string_view key) const {
  if (!talvino::resources::isValidKey(key)) return {};
  return openServedFile(dataDir_ / "resources", std::filesystem::path(key));
}

void ResourceLibrary::sha256(std::string_view key, const OpenFile& file, DigestCache::Done done) const {
  digests_.sha256("resources/" + std::string(key), file, std::move(done));
}

std::optional<std::string> ResourceLibrary::checkDescriptions() const {
  std::string error;
  bool temporary = false;
  if (readDescriptions(dataDir_ / "resources.json", error, temporary)) return std::nullopt;
  return error;
}

void ResourceLibrary::catalogue(std::function<void(CatalogueResult)> done) const {
  std::string error;
  bool temporary = false;
  const auto descriptions = readDescriptions(dataDir_ / "resources.json", error, temporary);
  if (!descriptions) return done(CatalogueResult{std::nullopt, error, temporary});

  auto join = std::make_shared<CatalogueJoin>();
  join->done = std::move(done);
  for (const auto& [key, description] : descriptions->items()) {
    if (!talvino::resources::isValidKey(key)) {
      skip(key, "not a valid resource key");
      continue;
    }
    if (!description.is_object() || !description.contains("version") || !isRevision(description["version"])) {
      skip(key, "\"version\" must be an unsigned 32-bit integer");
      continue;
    }
    const json minAppVersion = description.value("minAppVersion", json());
    if (!minAppVersion.is_null() && !minAppVersion.is_string()) {
      skip(key, "\"minAppVersion\" must be a string");
      continue;
    }
    auto opened = open(key);
    if (opened.failed()) {
      return join->done(
          CatalogueResult{std::nullopt, "resources/" + key + " cannot be opened: " + opened.describe(), true});
    }
    if (!opened.opened()) {
      skip(key, "no such file under resources/");
      continue;
    }
    join->entries.push_back(PendingEntry{key, description["version"], minAppVersion, std::move(*opened.file)});
  }
  join->digests.resize(join->entries.size());
  join->remaining = join->entries.size();
  if (join->remaining == 0) return join->finish();
  // The entries are all listed before the first digest may arrive, so the count only goes down.
  for (std::size_t i = 0; i < join->entries.size(); ++i) {
    sha256(join->entries[i].key, join->entries[i].file, [join, i](std::optional<std::string> digest) {
      bool last = false;
      {
        std::lock_guard lock(join->mutex);
        join->digests[i] = std::move(digest);
        last = --join->remaining == 0;
      }
      if (last) join->finish();
    });
  }
}

}  // namespace talvino::server
