// The installed registry: "installed.json" in the resources directory, read afresh every time.
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "resources/files.h"
#include "resources/resources.h"

namespace talvino::resources {

namespace {

constexpr const char* kRegistryName = "installed.json";
constexpr const char* kRegistryTmpName = "installed.json.tmp";

}  // namespace

std::optional<InstalledMap> decodeInstalled(std::string_view text) {
    auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    InstalledMap installed;
    for (const auto& [key, record] : root.items()) {
        if (!record.is_object()) return std::nullopt;
        auto version = record.find("version");
        auto sha256 = record.find("sha256");
        if (version == record.end() || !version->is_number_unsigned() ||
            version->get<std::uint64_t>() > UINT32_MAX)
            return std::nullopt;
        if (sha256 == record.end() || !sha256->is_string()) return std::nullopt;
        installed[key] = Installed{version->get<std::uint32_t>(), sha256->get<std::string>()};
    }
    return installed;
}

namespace {

// The registry's text, or the errno of the failure to read it (ENOENT when there is none).
struct RegistryText {
    std::string text;
    int error = 0;
    bool unknownDir = false;
};

RegistryText readRegistryText(const Settings& settings) {
    RegistryText out;
    OpenedDir dir = openResourcesDir(settings, false);
    if (!dir.ok()) {
        out.error = dir.unknown ? ENOENT : dir.error;
        out.unknownDir = dir.unknown;
        return out;
    }
    Fd file(::openat(dir.dir.get(), kRegistryName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!file.valid()) {
        out.error = errno;
        return out;
    }
    char buffer[16384];
    while (true) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            out.error = errno;
            out.text.clear();
            return out;
        }
        if (n == 0) break;
        out.text.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace

std::string installedText(const InstalledMap& installed) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [key, record] : installed)
        root[key] = nlohmann::ordered_json{{"version", record.version}, {"sha256", record.sha256}};
    return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

InstalledMap loadInstalled(const Settings& settings) {
    RegistryText registry = readRegistryText(settings);
    if (registry.error != 0) return {};
    return decodeInstalled(registry.text).value_or(InstalledMap{});
}

Result<InstalledMap> loadInstalledForUpdate(const Settings& settings) {
    RegistryText registry = readRegistryText(settings);
    if (registry.unknownDir) return fail("disk: the application data directory is unknown");
    // Only a registry that does not exist is empty. One that exists but cannot be read (no
    // permission, no descriptor left, an I/O error, a link) still lists other resources:
    // rewriting it with one key would forget them all.
    if (registry.error == ENOENT) return InstalledMap{};
    if (registry.error != 0) return fail(diskError(registry.error));
    // A registry that reads but is not one is broken for good: the update replaces it.
    return decodeInstalled(registry.text).value_or(InstalledMap{});
}

Result<Done> saveInstalled(const Settings& settings, const InstalledMap& installed) {
    OpenedDir dir = openResourcesDir(settings, true);
    if (dir.unknown) return fail("disk: the application data directory is unknown");
    if (!dir.ok()) return fail(diskError(dir.error));

    // A file left from an interrupted save (or planted there) is removed, and the new one is
    // created afresh, never opened through a link.
    if (::unlinkat(dir.dir.get(), kRegistryTmpName, 0) != 0 && errno != ENOENT) return fail(diskError(errno));
    Fd tmp(::openat(dir.dir.get(), kRegistryTmpName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!tmp.valid()) return fail(diskError(errno));
    const std::string text = installedText(installed);
    if (int error = writeAll(tmp.get(), text.data(), text.size()); error != 0) return fail(diskError(error));
    // On disk before the rename, so a crash never leaves an empty registry in place of the old one.
    if (::fsync(tmp.get()) != 0) return fail(diskError(errno));
    if (auto closed = tmp.close(); !closed) return closed;
    if (::renameat(dir.dir.get(), kRegistryTmpName, dir.dir.get(), kRegistryName) != 0) return fail(diskError(errno));
    // The rename itself reaches the disk too: once a download reports success, a power cut must
    // not bring back the registry from before it.
    if (::fsync(dir.dir.get()) != 0) return fail(diskError(errno));
    return Done{};
}

namespace {

// Load, change, save, with the registry locked against every other update, from this process or
// another one (two copies of the program, or the command-line tool beside the window): without
// it, two downloads finishing together each save a registry without the other's key. The lock is
// on the resources directory itself, so no lock file joins the registry; it ends when `dir`
// closes. `change` returns false when it left the map as it was, which saves nothing.
Result<Done> updateInstalled(const Settings& settings, const std::function<bool(InstalledMap&)>& change) {
    OpenedDir dir = openResourcesDir(settings, true);
    if (dir.unknown) return fail("disk: the application data directory is unknown");
    if (!dir.ok()) return fail(diskError(dir.error));
    while (::flock(dir.dir.get(), LOCK_EX) != 0)
        if (errno != EINTR) return fail(diskError(errno));
    auto installed = loadInstalledForUpdate(settings);
    if (!installed) return fail(installed.error());
    if (!change(installed.value())) return Done{};
    return saveInstalled(settings, installed.value());
}

}  // namespace

Result<Done> registerInstalled(const Settings& settings, const std::string& key, const Installed& record) {
    return updateInstalled(settings, [&](InstalledMap& installed) {
        installed[key] = record;
        return true;
    });
}

Result<Done> forgetOtherInstalled(const Settings& settings, const std::string& key, const Installed& record) {
    return updateInstalled(settings, [&](InstalledMap& installed) {
        auto held = installed.find(key);
        if (held == installed.end() || held->second == record) return false;
        installed.erase(held);
        return true;
    });
}

InstalledMap listInstalled(const Settings& settings) {
    InstalledMap kept;
    for (auto& [key, record] : loadInstalled(settings)) {
        if (!isValidKey(key)) continue;
        KeyLocation location = openKeyLocation(settings, key, false);
        struct stat info {};
        if (location.ok() && ::fstatat(location.dir.get(), location.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode))
            kept.emplace(key, std::move(record));
    }
    return kept;
}

}  // namespace talvino::resources
