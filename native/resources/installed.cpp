// The installed registry: "installed.json" in the resources directory, read afresh every time.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unistd.h>

#include "resources/resources.h"

namespace talvino::resources {

namespace {

constexpr const char* kRegistryName = "installed.json";
constexpr const char* kRegistryTmpName = "installed.json.tmp";

std::string diskError(int error) { return std::string("disk: ") + std::strerror(error); }

std::optional<InstalledMap> decodeRegistry(const std::string& text) {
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

Result<Done> writeWhole(const std::filesystem::path& path, const std::string& text) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return fail(diskError(errno));
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            return fail(diskError(error));
        }
        written += static_cast<std::size_t>(n);
    }
    // On disk before the rename, so a crash never leaves an empty registry in place of the old one.
    if (::fsync(fd) != 0) {
        int error = errno;
        ::close(fd);
        return fail(diskError(error));
    }
    if (::close(fd) != 0) return fail(diskError(errno));
    return Done{};
}

}  // namespace

std::string installedText(const InstalledMap& installed) {
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [key, record] : installed)
        root[key] = nlohmann::ordered_json{{"version", record.version}, {"sha256", record.sha256}};
    return root.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

InstalledMap loadInstalled(const Settings& settings) {
    auto dir = resourcesDir(settings);
    if (!dir) return {};
    std::ifstream in(dir.value() / kRegistryName, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return {};
    return decodeRegistry(text.str()).value_or(InstalledMap{});
}

Result<Done> saveInstalled(const Settings& settings, const InstalledMap& installed) {
    auto dir = resourcesDir(settings);
    if (!dir) return fail(dir.error());
    std::filesystem::path tmp = dir.value() / kRegistryTmpName;
    if (auto written = writeWhole(tmp, installedText(installed)); !written) return written;
    if (::rename(tmp.c_str(), (dir.value() / kRegistryName).c_str()) != 0) return fail(diskError(errno));
    return Done{};
}

Result<Done> registerInstalled(const Settings& settings, const std::string& key, const Installed& record) {
    // Load-change-save is not atomic on its own; one lock for the whole process keeps two
    // downloads that finish together from saving over each other's entry.
    static std::mutex registryUpdate;
    std::lock_guard<std::mutex> lock(registryUpdate);
    InstalledMap installed = loadInstalled(settings);
    installed[key] = record;
    return saveInstalled(settings, installed);
}

InstalledMap listInstalled(const Settings& settings) {
    InstalledMap kept;
    for (auto& [key, record] : loadInstalled(settings)) {
        auto path = resourcePath(settings, key);
        std::error_code error;
        if (path && std::filesystem::is_regular_file(path.value(), error)) kept.emplace(key, std::move(record));
    }
    return kept;
}

}  // namespace talvino::resources
