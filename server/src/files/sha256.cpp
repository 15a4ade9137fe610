/*
 * Computes SHA-256 with libsodium, either of a byte string or of an open file read block by block,
 * and returns it as lower-case hex.
 */
#include "files/sha256.h"

#include <sodium.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace talvino::server {
namespace {

std::string toHex(const unsigned char (&digest)[crypto_hash_sha256_BYTES]) {
  // The buffer holds 64 hex digits plus the terminating NUL that sodium_bin2hex writes.
  char hex[crypto_hash_sha256_BYTES * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
  return hex;
}

}  // namespace

std::string sha256Hex(std::string_view bytes) {
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  return toHex(digest);
}

std::optional<std::string> sha256HexOfFile(int descriptor, const std::atomic<bool>* cancel) {
  crypto_hash_sha256_state state;
  crypto_hash_sha256_init(&state);
  std::vector<unsigned char> block(1 << 20);
  off_t offset = 0;
  for (;;) {
    if (cancel != nullptr && cancel->load()) return std::nullopt;
    // pread at an explicit offset leaves the descriptor's position alone, so a response reading
    // the same file is not disturbed. The cancel flag is checked once per 1 MiB block.
    const ssize_t got = ::pread(descriptor, block.data(), block.size(), offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    crypto_hash_sha256_update(&state, block.data(), static_cast<unsigned long long>(got));
    offset += got;
  }
  unsigned char digest[crypto_hash_sha256_BYTES];
  crypto_hash_sha256_final(&state, digest);
  return toHex(digest);
}

}  // namespace talvino::server
