// Where resource files live, and reading an installed file back.
#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"
#include "resources/files.h"
#include "resources/resources.h"

namespace talvino::resources {

namespace {

// A read-only mapping of a whole file, unmapped with its last reference.
struct Mapping {
    void* address = MAP_FAILED;
    std::size_t length = 0;
    ~Mapping() {
        if (address != MAP_FAILED) ::munmap(address, length);
    }
};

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

namespace {

// The file of a key, opened without following links and checked to be a regular file.
Result<Fd> openInstalled(const Settings& settings, std::string_view key) {
    auto path = resourcePath(settings, key);
    if (!path) return fail(path.error());

    KeyLocation location = openKeyLocation(settings, key, false);
    if (!location.ok()) return fail("not_installed");
    // No link is followed, the file's own name included. O_NONBLOCK keeps a special file of that
    // name (a FIFO) from blocking; it is then refused as not a regular file.
    Fd file(::openat(location.dir.get(), location.name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!file.valid()) return fail("not_installed");
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return fail("not_installed");
    return file;
}

}  // namespace

Result<int> openInstalledFile(const Settings& settings, std::string_view key) {
    auto file = openInstalled(settings, key);
    if (!file) return fail(file.error());
    int fd = file.value().release();
    // Reads block as usual from here on.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

Result<SharedBytes> readResource(const Settings& settings, std::string_view key) {
    auto opened = openInstalled(settings, key);
    if (!opened) return fail(opened.error());
    const Fd& file = opened.value();
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return fail("not_installed");
    if (info.st_size == 0) return SharedBytes{};
    // More than a page can take in one answer; a sparse file of any size must not be read in.
    if (static_cast<std::uint64_t>(info.st_size) > kMaxReadBytes) return fail("not_installed");

    // The file is mapped, not copied: the bytes go from the page cache to the page (or to
    // standard output) without passing through a buffer of ours. Downloads replace files by
    // renaming, so a mapped file is never changed underneath.
    auto mapping = std::make_shared<Mapping>();
    mapping->length = static_cast<std::size_t>(info.st_size);
    mapping->address = ::mmap(nullptr, mapping->length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.get(), 0);
    if (mapping->address == MAP_FAILED) return fail("not_installed");  // too large for the address space
    ::madvise(mapping->address, mapping->length, MADV_SEQUENTIAL);
    const auto* data = static_cast<const std::uint8_t*>(mapping->address);
    return SharedBytes(std::move(mapping), data, static_cast<std::size_t>(info.st_size));
}

}  // namespace talvino::resources
