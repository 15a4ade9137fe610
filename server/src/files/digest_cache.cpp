#include "files/digest_cache.h"

#include "files/sha256.h"

namespace talvino::server {

std::optional<std::string> DigestCache::sha256(const std::string& name, const OpenFile& file) {
  const auto known = [&]() -> std::optional<std::string> {
    const auto stored = store_.findFileDigest(name);
    if (stored && stored->identity == file.identity) return stored->sha256;
    return std::nullopt;
  };
  if (auto digest = known()) return digest;

  std::lock_guard lock(hashing_);
  if (auto digest = known()) return digest;
  const int descriptor = file.file->native_handle();
  auto digest = sha256HexOfFile(descriptor);
  if (!digest || identityOf(descriptor) != file.identity) return std::nullopt;
  store_.saveFileDigest(name, FileDigest{file.identity, *digest});
  return digest;
}

}  // namespace talvino::server
