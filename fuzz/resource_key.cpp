// Resource keys name files under the resources directory; a valid key must never lead out of it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "resources/key.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view key(reinterpret_cast<const char*>(data), size);
    if (!talvino::resources::isValidKey(key)) return 0;
    const std::filesystem::path base = "/resources";
    const std::filesystem::path joined = (base / key).lexically_normal();
    const auto inside = joined.lexically_relative(base);
    if (joined.is_relative() || inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") std::abort();
    if (key.find('\0') != std::string_view::npos || key.ends_with(".part")) std::abort();
    return 0;
}
