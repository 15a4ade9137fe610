#include "files/digest_cache.h"

#include <chrono>

#include "files/sha256.h"

namespace talvino::server {
namespace {

std::int64_t nowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// File times advance in coarse steps: a file rewritten soon after it was hashed may keep the same
// size and time. A digest is trusted only if the file was already a second old when hashed, so
// that any later write necessarily shows a newer modification time.
constexpr std::int64_t kSettledNs = 1'000'000'000;

bool stillValid(const FileDigest& stored, const FileIdentity& current) {
  return stored.identity == current && stored.identity.modifiedNs + kSettledNs < stored.hashedAtNs;
}

}  // namespace

std::optional<std::string> DigestCache::sha256(const std::string& name, const OpenFile& file) {
  const auto known = [&]() -> std::optional<std::string> {
    const auto stored = store_.findFileDigest(name);
    if (stored && stillValid(*stored, file.identity)) return stored->sha256;
    return std::nullopt;
  };
  if (auto digest = known()) return digest;

  std::lock_guard lock(hashing_);
  if (auto digest = known()) return digest;
  const int descriptor = file.file->native_handle();
  const std::int64_t hashedAt = nowNs();
  auto digest = sha256HexOfFile(descriptor);
  if (!digest || identityOf(descriptor) != file.identity) return std::nullopt;
  store_.saveFileDigest(name, FileDigest{file.identity, *digest, hashedAt});
  return digest;
}

}  // namespace talvino::server
