// Release versions come from the feed's address and the release manifest: parsing never fails
// badly, and the order of parsed versions is a consistent total order.
#include <compare>
#include <cstdint>
#include <string_view>

#include "releases/version.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::server;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Two versions separated by the first line feed, or the whole input against itself.
    const auto newline = text.find('\n');
    const auto a = parseVersion(text.substr(0, newline));
    const auto b = newline == std::string_view::npos ? a : parseVersion(text.substr(newline + 1));
    if (!a || !b) return 0;
    if (compareVersions(*a, *a) != std::strong_ordering::equal) __builtin_trap();
    const auto ab = compareVersions(*a, *b);
    const auto ba = compareVersions(*b, *a);
    if ((ab < 0) != (ba > 0) || (ab == 0) != (ba == 0)) __builtin_trap();
    return 0;
}
