/*
 * Finds the per-user data directory by XDG rules, falling back from the environment to the
 * password database, and makes a directory private to the running user. Failures come back as an
 * empty path or a non-empty description, not as exceptions.
 */
#include "platform/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace talvino::platform {

namespace {

// The XDG rules ignore relative values: they would depend on the working directory.
bool isAbsolute(const char* value) { return value && *value && std::filesystem::path(value).is_absolute(); }

// The home directory of the account running the program, when the password database has one.
std::string accountHome() {
    long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // Without a size hint it starts at 16384 bytes; on ERANGE it doubles, stopping once the buffer
    // reaches 1 MiB.
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE && buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // Empty when there is no entry or no home; callers treat empty as not absolute.
    return found && found->pw_dir ? found->pw_dir : "";
}

}  // namespace

std::filesystem::path xdgDataHome(const char* xdgDataHomeEnv, const char* homeEnv, const char* passwdHome) {
    // Precedence: XDG_DATA_HOME as given, then HOME/.local/share, then the account's home; each
    // only when absolute.
    if (isAbsolute(xdgDataHomeEnv)) return xdgDataHomeEnv;
    if (isAbsolute(homeEnv)) return std::filesystem::path(homeEnv) / ".local" / "share";
    if (isAbsolute(passwdHome)) return std::filesystem::path(passwdHome) / ".local" / "share";
    return {};
}

std::filesystem::path macAppSupportDir(const std::filesystem::path& home, const std::string& appIdentifier) {
    return home / "Library" / "Application Support" / appIdentifier;
}

std::filesystem::path appDataDir(const std::string& appIdentifier) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The password database is only consulted when neither variable is usable.
    std::string account = isAbsolute(xdg) || isAbsolute(home) ? "" : accountHome();
    std::filesystem::path dataHome = xdgDataHome(xdg, home, account.c_str());
    if (dataHome.empty()) return {};
    return dataHome / appIdentifier;
}

std::string keepDirectoryPrivate(const std::filesystem::path& dir) {
    std::error_code error;
    if (dir.has_parent_path()) std::filesystem::create_directories(dir.parent_path(), error);
    if (error) return error.message();
    // An existing entry is accepted here and checked below.
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
    struct stat info {};
    // lstat, not stat, so a symbolic link to a directory is seen as a link and refused.
    if (::lstat(dir.c_str(), &info) != 0) return std::strerror(errno);
    if (!S_ISDIR(info.st_mode)) return "not a directory (a symbolic link is refused)";
    if (info.st_uid != ::getuid()) return "owned by another user";
    // Any group or other bit triggers chmod: mode 0755 gives 0755 & 077 = 055, so it becomes 0700.
    if ((info.st_mode & 077) != 0 && ::chmod(dir.c_str(), 0700) != 0) return std::strerror(errno);
    return {};
}

std::filesystem::path tempDir() { return std::filesystem::temp_directory_path(); }

std::filesystem::path executablePath() {
    std::error_code error;  // no /proc (a restricted sandbox): the path is simply unknown
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : path;
}

std::filesystem::path bundledResourcesDir() {
    std::filesystem::path executable = executablePath();
    // Stays empty when the executable's path is unknown, instead of becoming the parent of an
    // empty path.
    return executable.empty() ? executable : executable.parent_path();
}

}  // namespace talvino::platform
