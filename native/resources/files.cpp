#include "resources/files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"

namespace talvino::resources {

namespace {

constexpr mode_t kPrivateDir = 0700;

// Opens the directory `name` inside `parent` without following a link; with `create`, makes it
// first when it is missing.
Fd openSubdir(int parent, const char* name, bool create, int& error) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0) return Fd(fd);
        error = errno;
        if (error != ENOENT || !create) return Fd();
        if (::mkdirat(parent, name, kPrivateDir) != 0 && errno != EEXIST) {
            error = errno;
            return Fd();
        }
    }
    return Fd();
}

}  // namespace

std::string diskError(int error) { return std::string("disk: ") + std::strerror(error); }

void Fd::reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

Result<Done> Fd::close() {
    if (::close(std::exchange(fd_, -1)) != 0) return fail(diskError(errno));
    return Done{};
}

OpenedDir openResourcesDir(const Settings& settings, bool create) {
    OpenedDir opened;
    const std::filesystem::path dataDir = platform::appDataDir(settings.appIdentifier);
    if (dataDir.empty()) {
        opened.unknown = true;
        return opened;
    }
    if (create) {
        // The data directory itself is the user's to place (it may be a link they made); only
        // what lies below it is opened component by component.
        std::error_code ignored;
        std::filesystem::create_directories(dataDir.parent_path(), ignored);
        if (::mkdir(dataDir.c_str(), kPrivateDir) != 0 && errno != EEXIST) {
            opened.error = errno;
            return opened;
        }
    }
    Fd data(::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!data.valid()) {
        opened.error = errno;
        return opened;
    }
    opened.dir = openSubdir(data.get(), "resources", create, opened.error);
    return opened;
}

KeyLocation openKeyLocation(const Settings& settings, std::string_view key, bool create) {
    KeyLocation location;
    OpenedDir root = openResourcesDir(settings, create);
    if (!root.ok()) {
        location.error = root.error;
        location.unknown = root.unknown;
        return location;
    }
    Fd dir = std::move(root.dir);
    std::size_t start = 0;
    for (std::size_t slash = key.find('/'); slash != std::string_view::npos; slash = key.find('/', start)) {
        std::string component(key.substr(start, slash - start));
        dir = openSubdir(dir.get(), component.c_str(), create, location.error);
        if (!dir.valid()) return location;
        start = slash + 1;
    }
    location.dir = std::move(dir);
    location.name = std::string(key.substr(start));
    return location;
}

LockedFile openLocked(int dir, const std::string& name) {
    LockedFile locked;
    while (true) {
        // O_NONBLOCK keeps a FIFO of that name from blocking the open; it is refused below.
        Fd file(::openat(dir, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666));
        struct stat opened {};
        if (!file.valid() || ::fstat(file.get(), &opened) != 0) {
            locked.error = errno;
            return locked;
        }
        if (!S_ISREG(opened.st_mode)) {
            locked.error = EINVAL;
            return locked;
        }
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR) {
                locked.error = errno;
                return locked;
            }
            locked.waited = locked.waited || errno == EWOULDBLOCK;
            while (::flock(file.get(), LOCK_EX) != 0) {
                if (errno != EINTR) {
                    locked.error = errno;
                    return locked;
                }
            }
        }
        // The holder waited for may have renamed the file or removed it (and someone may have
        // made a new one of that name since): only the file still called `name` counts.
        if (namesFile(dir, name, file.get())) {
            ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
            locked.file = std::move(file);
            return locked;
        }
        if (errno != ENOENT && errno != 0) {
            locked.error = errno;
            return locked;
        }
    }
}

bool namesFile(int dir, const std::string& name, int fd) {
    struct stat held {};
    struct stat named {};
    errno = 0;
    return ::fstat(fd, &held) == 0 && ::fstatat(dir, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

int writeAll(int fd, const char* data, std::size_t length) {
    while (length > 0) {
        ssize_t n = ::write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return 0;
}

}  // namespace talvino::resources
