#pragma once
// E-mail addresses, passwords and tokens of accounts.
#include <optional>
#include <string>
#include <string_view>

namespace talvino::server {

// An address as it is compared and stored: surrounding white space removed, letters in lower case.
std::string normaliseEmail(std::string_view email);
// A plausible address: one "@" with something before it and a domain with a dot after it, no
// white space or control characters, at most 254 bytes.
bool isValidEmail(std::string_view normalised);

// Characters (Unicode code points) in a UTF-8 password.
std::size_t passwordLength(std::string_view password);
inline constexpr std::size_t kMinPasswordLength = 8;
// Longer passwords are refused before hashing: they only cost the server time.
inline constexpr std::size_t kMaxPasswordBytes = 1024;

// Argon2id with libsodium's interactive limits, in its self-describing text form.
std::string hashPassword(std::string_view password);
bool verifyPassword(const std::string& hash, std::string_view password);

// 256 random bits as 64 hexadecimal digits: session tokens and reset links.
std::string randomToken();
// What is stored of a token: its SHA-256, so that a copy of the database opens no session.
std::string tokenDigest(std::string_view token);

}  // namespace talvino::server
