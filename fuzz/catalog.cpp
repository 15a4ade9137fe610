// The catalogue reply comes from the network: decoding it never throws, and a decoded catalogue
// written back as JSON decodes to the same catalogue.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "resources/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::resources;
    const auto catalog = decodeCatalog(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!catalog) return 0;
    const std::string again = nlohmann::ordered_json{{"resources", toJson(catalog.value())}}.dump();
    const auto decoded = decodeCatalog(again);
    if (!decoded || decoded.value().size() != catalog.value().size()) std::abort();
    for (const auto& [key, entry] : catalog.value()) {
        const auto found = decoded.value().find(key);
        if (found == decoded.value().end()) std::abort();
        const CatalogEntry& other = found->second;
        if (other.version != entry.version || other.size != entry.size || other.sha256 != entry.sha256 ||
            other.url != entry.url || other.minAppVersion != entry.minAppVersion)
            std::abort();
    }
    return 0;
}
