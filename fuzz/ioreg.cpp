// The output of `ioreg`, read for the machine's identifier: any text gives an identifier or an
// error, and an identifier is never empty and never spans lines or quotes.
#include <cstdint>
#include <string_view>

#include "platform/system_identity.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto uuid =
        talvino::platform::platformUuidFromIoreg(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!uuid) return 0;
    const std::string& value = uuid.value();
    if (value.empty() || value.find('\n') != std::string::npos || value.find('"') != std::string::npos) __builtin_trap();
    return 0;
}
