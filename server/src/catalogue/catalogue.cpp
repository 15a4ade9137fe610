#include "catalogue/catalogue.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>

#include "resources/key.h"

namespace talvino::server {
namespace {

using nlohmann::json;

void skip(const std::string& key, const char* why) {
  std::fprintf(stderr, "talvino-server: resources.json: \"%s\" left out of the catalogue: %s\n", key.c_str(), why);
}

std::optional<json> readDescriptions(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (!std::filesystem::exists(file)) return json::object();  // nothing offered yet
    error = "cannot read " + file.string();
    return std::nullopt;
  }
  json descriptions = json::parse(in, nullptr, false);
  if (descriptions.is_discarded() || !descriptions.is_object()) {
    error = file.string() + " is not a JSON object";
    return std::nullopt;
  }
  return descriptions;
}

bool isRevision(const json& value) {
  return value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max();
}

}  // namespace

ResourceLibrary::ResourceLibrary(std::filesystem::path dataDir, DigestCache& digests)
    : dataDir_(std::move(dataDir)), digests_(digests) {}

std::optional<OpenFile> ResourceLibrary::open(std::string_view key) const {
  if (!talvino::resources::isValidKey(key)) return std::nullopt;
  return openRegularFile(dataDir_ / "resources" / std::filesystem::path(key));
}

std::optional<std::string> ResourceLibrary::sha256(std::string_view key, const OpenFile& file) const {
  return digests_.sha256("resources/" + std::string(key), file);
}

std::optional<json> ResourceLibrary::catalogue(std::string& error) const {
  const auto descriptions = readDescriptions(dataDir_ / "resources.json", error);
  if (!descriptions) return std::nullopt;

  json resources = json::object();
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
    const auto file = open(key);
    if (!file) {
      skip(key, "no such file under resources/");
      continue;
    }
    const auto digest = sha256(key, *file);
    if (!digest) {
      error = "resources/" + key + " could not be hashed (changed while being read?)";
      return std::nullopt;
    }
    resources[key] = json{{"version", description["version"]},
                          {"size", file->identity.size},
                          {"sha256", *digest},
                          {"url", std::string(kResourceUrlPrefix) + key},
                          {"minAppVersion", minAppVersion}};
  }
  return resources;
}

}  // namespace talvino::server
