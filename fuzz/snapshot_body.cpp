// The body of a snapshot upload: a request's JSON body, then the snapshot checks. A snapshot
// that passes has only synchronised keys with text values, and is stored as its serialisation,
// which must not throw.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "routes/api_support.h"
#include "routes/snapshot_body.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::server;
    Request request{http::verb::put, "/api/sync", 11};
    request.set(http::field::content_type, "application/json");
    request.body() = std::string(reinterpret_cast<const char*>(data), size);
    const auto body = jsonBody(request);
    if (!body) return 0;
    const auto put = snapshotPut(*body);
    if (!put) return 0;
    if (put->baseVersion < 0 || !put->data.is_object()) __builtin_trap();
    for (const auto& [key, value] : put->data.items()) {
        if (!value.is_string() ||
            std::find(kSynchronisedKeys.begin(), kSynchronisedKeys.end(), key) == kSynchronisedKeys.end())
            __builtin_trap();
    }
    (void)put->data.dump();
    return 0;
}
