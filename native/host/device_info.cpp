/*
 * Computes the device_info answer: sha256Hex hashes the application identifier joined by ":" to
 * the machine UUID, and the command, run on the main thread, adds the node name and platform
 * family.
 */
#include "host/device_info.h"

#include <sodium.h>

namespace talvino {

std::string sha256Hex(const std::string& text) {
    // Idempotent and thread-safe; picks the fastest implementation for this processor.
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    // Room for the 64 hex digits plus the terminating NUL that sodium_bin2hex writes.
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

Result<nlohmann::json> deviceInfo(const std::string& appIdentifier, const platform::SystemIdentity& system) {
    auto uuid = system.platformUuid();
    // A failure to read the UUID is passed on with its description, and no partial answer is
    // built.
    if (!uuid) return fail(uuid.error());
    return nlohmann::json{
        {"id", sha256Hex(appIdentifier + ":" + uuid.value())},
        {"name", system.nodeName()},
        {"platform", system.platformFamily()},
    };
}

Command deviceInfoCommand() {
    return {"device_info", {}, Runs::MainThread, [](Call& call) -> Result<Reply> {
                auto info = deviceInfo(call.host.settings.appIdentifier, platform::systemIdentity());
                if (!info) return fail(info.error());
                return Reply(std::move(info).value());
            }};
}

}  // namespace talvino
