// The installed registry is read back from disk, where anything may have been written: decoding
// never throws, and the text the host writes for a registry decodes to the same registry.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::resources;
    const auto installed = decodeInstalled(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!installed) return 0;
    const auto again = decodeInstalled(installedText(*installed));
    if (!again || *again != *installed) std::abort();
    return 0;
}
