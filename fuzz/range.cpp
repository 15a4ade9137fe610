// The "Range" header of a file request, against a file size taken from the input's first eight
// bytes: a partial answer always lies inside the file.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "http/range.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::server;
    if (size < 8) return 0;
    std::uint64_t fileSize = 0;
    std::memcpy(&fileSize, data, sizeof fileSize);
    // Small sizes as often as large ones.
    if (data[0] & 1) fileSize &= 0xffff;
    const std::string_view header(reinterpret_cast<const char*>(data + 8), size - 8);
    const RangeDecision decision = decideRange(header, fileSize);
    if (decision.outcome == RangeOutcome::Partial &&
        (decision.first > decision.last || decision.last >= fileSize))
        __builtin_trap();
    return 0;
}
