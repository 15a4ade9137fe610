#pragma once
// Incremental SHA-256 (libsodium), written out as 64 lower-case hexadecimal digits.
#include <cstddef>
#include <cstdint>
#include <string>

#include <sodium.h>

namespace talvino::resources {

class Sha256 {
public:
    Sha256() { crypto_hash_sha256_init(&state_); }
    void update(const std::uint8_t* data, std::size_t length) { crypto_hash_sha256_update(&state_, data, length); }

    std::string finishHex() {
        unsigned char digest[crypto_hash_sha256_BYTES];
        crypto_hash_sha256_final(&state_, digest);
        char hex[crypto_hash_sha256_BYTES * 2 + 1];
        sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
        return hex;
    }

private:
    crypto_hash_sha256_state state_;
};

}  // namespace talvino::resources
