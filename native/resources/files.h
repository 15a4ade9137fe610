#pragma once
// File access inside the resources directory, internal to the resources module.
//
// Everything below the application data directory is reached one component at a time with
// openat() and O_NOFOLLOW: a symbolic link planted anywhere under it (a key's directory, a file,
// the partial file, the registry's temporary file) is refused instead of followed, so a download
// can never write, truncate or rename a file outside the resources directory. Directories the
// program creates there are private to the user (mode 0700).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "host/result.h"
#include "host/settings.h"

namespace talvino::resources {

std::string diskError(int error);

// An owned file descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept {
        if (this != &other) {
            reset();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void reset();
    // Gives the descriptor up to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }
    // Closes now and reports a failure of close() itself (which may carry a delayed write error).
    Result<Done> close();

private:
    int fd_ = -1;
};

// The resources directory, opened. With `create`, the data directory and the resources directory
// are made when missing (the latter, and everything below it, with mode 0700).
// `unknown` is set when the platform cannot tell the data directory.
struct OpenedDir {
    Fd dir;
    int error = 0;        // errno of the failure, 0 on success
    bool unknown = false; // the application data directory is unknown
    bool ok() const { return dir.valid(); }
};
OpenedDir openResourcesDir(const Settings& settings, bool create);

// The directory that holds a (valid) key's file, and the file's name in it. Every directory
// component of the key is opened without following links; with `create`, missing ones are made.
struct KeyLocation {
    Fd dir;
    std::string name;
    int error = 0;
    bool unknown = false;
    bool ok() const { return dir.valid(); }
};
KeyLocation openKeyLocation(const Settings& settings, std::string_view key, bool create);

// The regular file `name` in `dir` (made with mode 0666 before the umask when missing), opened for
// reading and writing without following a link, and locked with flock(LOCK_EX) for as long as
// `file` stays open: every other descriptor of the file, in this process or another, that asks
// for the lock waits until then. A file that was renamed or removed while its lock was awaited is
// no longer the one called `name`; the name is then opened and locked afresh. `waited` tells
// whether another holder had to be waited for. `error` is the errno of a failure (ELOOP for a
// link in place of the file, EINVAL for something other than a regular file).
struct LockedFile {
    Fd file;
    bool waited = false;
    int error = 0;
};
LockedFile openLocked(int dir, const std::string& name);

// Whether `name` in `dir` (not followed if a link) is the file open as `fd`. When false, errno
// tells why a lookup failed (ENOENT: nothing has that name), or is 0 for another file of that name.
bool namesFile(int dir, const std::string& name, int fd);

// Writes all bytes, retrying after interruptions. Returns errno, 0 on success.
int writeAll(int fd, const char* data, std::size_t length);

}  // namespace talvino::resources
