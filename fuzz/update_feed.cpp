// The update feed's reply comes from the network: reading its version, notes and platform entry
// never throws, whatever the types of its members.
#include <cstdint>
#include <string_view>

#include "platform/update_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::platform;
    const auto feed = decodeFeed(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!feed) return 0;
    (void)feed.value().dump();
    (void)feedPlatform(feed.value(), "linux-x86_64");
    (void)feedPlatform(feed.value(), "darwin-aarch64");
    return 0;
}
