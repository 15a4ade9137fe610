#include "platform/paths.h"

#include <cstdlib>
#include <unistd.h>

namespace talvino::platform {

std::filesystem::path xdgDataHome(const char* xdgDataHomeEnv, const char* homeEnv) {
    // The XDG rules ignore relative values: they would depend on the working directory.
    if (xdgDataHomeEnv && *xdgDataHomeEnv && std::filesystem::path(xdgDataHomeEnv).is_absolute())
        return xdgDataHomeEnv;
    std::filesystem::path home = (homeEnv && *homeEnv) ? homeEnv : "/tmp";
    return home / ".local" / "share";
}

std::filesystem::path macAppSupportDir(const std::filesystem::path& home, const std::string& appIdentifier) {
    return home / "Library" / "Application Support" / appIdentifier;
}

std::filesystem::path appDataDir(const std::string& appIdentifier) {
    return xdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")) / appIdentifier;
}

std::filesystem::path tempDir() { return std::filesystem::temp_directory_path(); }

std::filesystem::path executablePath() { return std::filesystem::read_symlink("/proc/self/exe"); }

std::filesystem::path bundledResourcesDir() { return executablePath().parent_path(); }

}  // namespace talvino::platform
