#pragma once
// What the operating system says about this computer: the identifier of the machine, its network
// node name and the family of the platform. The device identity is derived from these.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"

namespace talvino::platform {

class SystemIdentity {
public:
    virtual ~SystemIdentity() = default;
    // A stable identifier of the machine, as the system stores it; fails with a description.
    virtual Result<std::string> platformUuid() const = 0;
    // The node name, already valid UTF-8.
    virtual std::string nodeName() const = 0;
    // "linux", "macos", ...
    virtual std::string platformFamily() const = 0;
};

// The identity of the computer this program runs on.
const SystemIdentity& systemIdentity();

// Linux: the first readable, non-empty machine-id file among the candidates, trimmed.
Result<std::string> readMachineId(const std::vector<std::filesystem::path>& candidates);

// macOS: the quoted value of the "IOPlatformUUID" line in the output of
// `ioreg -rd1 -c IOPlatformExpertDevice`. Kept portable so it is tested on captured output.
Result<std::string> platformUuidFromIoreg(std::string_view output);

}  // namespace talvino::platform
