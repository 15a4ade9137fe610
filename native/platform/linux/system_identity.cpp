/*
 * Reports the machine identifier, the host node name and the platform family through one
 * process-wide LinuxIdentity. readMachineId tries the candidate files in order and returns the
 * first whose trimmed content is not blank.
 */
#include "platform/system_identity.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <sys/utsname.h>

#include "platform/utf8.h"

namespace talvino::platform {

namespace {

// Strips spaces, tabs and line ends at both ends; all-blank text gives empty, e.g. "abc\n" becomes
// "abc".
std::string trimmed(const std::string& text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

class LinuxIdentity : public SystemIdentity {
public:
    Result<std::string> platformUuid() const override {
        // systemd writes /etc/machine-id; older systems only have the D-Bus copy.
        return readMachineId({"/etc/machine-id", "/var/lib/dbus/machine-id"});
    }

    std::string nodeName() const override {
        struct utsname names {};
        // A failed uname gives an empty name, not an error.
        if (uname(&names) != 0) return {};
        return toValidUtf8(names.nodename);
    }

    std::string platformFamily() const override { return "linux"; }
};

}  // namespace

Result<std::string> readMachineId(const std::vector<std::filesystem::path>& candidates) {
    std::string problems;
    for (const auto& path : candidates) {
        std::ifstream file(path);
        std::string why;
        if (file) {
            std::stringstream content;
            content << file.rdbuf();
            std::string id = trimmed(content.str());
            if (!id.empty()) return id;
            why = "empty";
        } else {
            why = std::strerror(errno);
        }
        // One reason per failed path, e.g. "/etc/machine-id: empty; /var/lib/dbus/machine-id: No
        // such file or directory", so the error names every candidate.
        problems += (problems.empty() ? "" : "; ") + path.string() + ": " + why;
    }
    return fail("cannot read the machine identifier (" + problems + ")");
}

const SystemIdentity& systemIdentity() {
    // Built on the first call; C++ makes this initialisation thread-safe.
    static const LinuxIdentity identity;
    return identity;
}

}  // namespace talvino::platform
