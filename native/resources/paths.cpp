// Where resource files live, and reading an installed file back.
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "resources/resources.h"

namespace talvino::resources {

namespace {

// Asks for the buffer of a large file to be backed by huge pages. Filling fresh memory page by
// page can cost more than reading the file itself; the advice only changes how the memory is
// faulted in, never its content.
void adviseHugePages(const std::uint8_t* data, std::size_t length) {
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
    auto end = (reinterpret_cast<std::uintptr_t>(data) + length) & ~(kHugePage - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

Result<std::filesystem::path> resourcesDir(const Settings& settings) {
    std::filesystem::path dataDir = platform::appDataDir(settings.appIdentifier);
    if (dataDir.empty()) return fail("disk: the application data directory is unknown");
    return dataDir / "resources";
}

Result<std::filesystem::path> resourcePath(const Settings& settings, std::string_view key) {
    if (!isValidKey(key)) return fail("invalid_key");
    auto dir = resourcesDir(settings);
    if (!dir) return dir;
    // The key was checked whole above: joining its slash-separated form stays inside dir.
    return dir.value() / std::string(key);
}

Result<Bytes> readResource(const Settings& settings, std::string_view key) {
    auto path = resourcePath(settings, key);
    if (!path) return fail(path.error());

    // O_NONBLOCK keeps a special file of that name (a FIFO) from blocking the main thread; it is
    // then refused as not a regular file.
    int fd = ::open(path.value().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail("not_installed");
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return fail("not_installed");
    Bytes bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    adviseHugePages(bytes.data(), bytes.capacity());
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail("not_installed");
        if (n == 0) break;  // shortened by hand meanwhile; a download replaces files by renaming
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace talvino::resources
