// The public-key text of the update check, as a file and as the Base64 of that file.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "mac_update/minisign.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::mac_update;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)parsePublicKey(text);
    std::string decoded;
    (void)decodeBase64(text, decoded);
    // As the compiled-in key, with a signature that cannot be read: never accepted.
    const std::uint8_t file[] = {1, 2, 3};
    if (verifyUpdate(text, "", std::span<const std::uint8_t>(file)).ok()) __builtin_trap();
    return 0;
}
