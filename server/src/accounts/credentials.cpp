/*
 * Normalises and checks addresses, counts password characters, hashes and verifies passwords, and
 * makes tokens and their digests. Hashing, verification and randomness come from libsodium;
 * digests come from sha256Hex.
 */
#include "accounts/credentials.h"

#include <sodium.h>

#include <stdexcept>

#include "files/sha256.h"

namespace talvino::server {

std::string normaliseEmail(std::string_view email) {
  // Only ASCII white space is trimmed and only ASCII capitals are lowered, byte by byte, so
  // multibyte UTF-8 characters pass through unchanged.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!email.empty() && isSpace(email.front())) email.remove_prefix(1);
  while (!email.empty() && isSpace(email.back())) email.remove_suffix(1);
  std::string normalised(email);
  for (char& c : normalised) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return normalised;
}

bool isValidEmail(std::string_view email) {
  if (email.empty() || email.size() > 254) return false;
  for (unsigned char c : email) {
    if (c <= 0x20 || c == 0x7f) return false;
  }
  const auto at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
  const std::string_view domain = email.substr(at + 1);
  const auto dot = domain.find('.');
  return dot != std::string_view::npos && dot > 0 && domain.back() != '.' && domain.find("..") == std::string_view::npos;
}

// The count is the number of UTF-8 lead bytes: "été" is five bytes but three characters. Malformed
// input is not rejected, and any byte other than a continuation byte counts as one character.
std::size_t passwordLength(std::string_view password) {
  std::size_t characters = 0;
  for (unsigned char c : password) {
    if ((c & 0xc0) != 0x80) ++characters;  // every byte but a continuation byte starts a character
  }
  return characters;
}

std::string hashPassword(std::string_view password) {
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  return hash;
}

bool verifyPassword(const std::string& hash, std::string_view password) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string randomToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char hex[sizeof bytes * 2 + 1];
  sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
  return hex;
}

std::string tokenDigest(std::string_view token) { return sha256Hex(token); }

}  // namespace talvino::server
