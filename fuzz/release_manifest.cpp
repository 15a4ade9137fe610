// The publisher's release manifest: any text gives releases or an error; every release kept has a
// version that parses and platforms with plain file names.
#include <cstdint>
#include <string_view>

#include "releases/release_manifest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::server;
    const auto releases = parseReleases(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!releases) return 0;
    for (const Release& release : *releases) {
        if (!parseVersion(release.versionText)) __builtin_trap();
        for (const ReleasePlatform& platform : release.platforms)
            if (!isValidReleaseFileName(platform.file)) __builtin_trap();
    }
    return 0;
}
