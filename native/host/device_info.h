#pragma once
// `device_info`: an identifier that stays the same for this computer and this application and
// says nothing about the hardware by itself (a digest of the application identifier and the
// machine's identifier), with the node name and the platform family.
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/command.h"
#include "platform/system_identity.h"

namespace talvino {

// {"id": 64 lower-case hex digits, "name": node name, "platform": family}, or the description of
// why the machine identifier could not be read.
Result<nlohmann::json> deviceInfo(const std::string& appIdentifier, const platform::SystemIdentity& system);

// SHA-256 of the text, as 64 lower-case hexadecimal digits.
std::string sha256Hex(const std::string& text);

Command deviceInfoCommand();

}  // namespace talvino
