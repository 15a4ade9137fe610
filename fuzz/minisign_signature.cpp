// The signature text that comes with a downloaded update. Whatever it holds, it never verifies
// against a key whose secret half nobody has (this target's key is made here and thrown away).
#include <sodium.h>

#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "mac_update/minisign.h"

namespace {

talvino::mac_update::MinisignPublicKey throwAwayKey() {
    talvino::mac_update::MinisignPublicKey key;
    unsigned char secret[crypto_sign_SECRETKEYBYTES];
    if (sodium_init() < 0 || crypto_sign_keypair(key.key.data(), secret) != 0) __builtin_trap();
    std::memset(key.keyId.data(), 0x42, key.keyId.size());
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::mac_update;
    static const MinisignPublicKey key = throwAwayKey();
    const auto signature = parseSignature(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!signature) return 0;
    const std::uint8_t file[] = {'u', 'p', 'd', 'a', 't', 'e'};
    if (verify(key, signature.value(), std::span<const std::uint8_t>(file)).ok()) __builtin_trap();
    return 0;
}
