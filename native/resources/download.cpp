// Resumable, verified download of one resource. Bytes go to "<file>.part" first; the file itself
// appears only once its length and SHA-256 match the catalogue entry, so an interrupted or broken
// download never leaves a corrupt resource installed, and the next call resumes from the partial
// file with a ranged request.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "resources/http_client.h"
#include "resources/resources.h"
#include "resources/sha256.h"

namespace talvino::resources {

namespace {

// At least 512 KiB between two progress messages.
constexpr std::uint64_t kProgressStep = 524287;
constexpr std::size_t kReadBlock = 1 << 20;

std::string diskError(int error) { return std::string("disk: ") + std::strerror(error); }

// A file descriptor that is closed on every path; close() reports the failure the caller must see.
class File {
public:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }

    Result<Done> open(const std::filesystem::path& path, int flags) {
        fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
        if (fd_ < 0) return fail(diskError(errno));
        return Done{};
    }

    Result<Done> writeAll(const char* data, std::size_t length) {
        while (length > 0) {
            ssize_t n = ::write(fd_, data, length);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail(diskError(errno));
            data += n;
            length -= static_cast<std::size_t>(n);
        }
        return Done{};
    }

    Result<Done> close() {
        if (::close(std::exchange(fd_, -1)) != 0) return fail(diskError(errno));
        return Done{};
    }

    Result<Done> syncAndClose() {
        if (::fdatasync(fd_) != 0) {
            int error = errno;
            (void)close();  // the sync failure is the one to report
            return fail(diskError(error));
        }
        return close();
    }

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

// Removes the key from ActiveDownloads however the download ends, even by an exception.
class ActiveKey {
public:
    ActiveKey(ProcessState<ActiveDownloads>& active, std::string key) : active_(active), key_(std::move(key)) {}
    ~ActiveKey() {
        auto guard = active_.lock();
        if (guard) guard.value()->keys.erase(key_);  // an unusable guard is left as it is
    }

private:
    ProcessState<ActiveDownloads>& active_;
    std::string key_;
};

// One call's download state: what the partial file holds and its digest so far.
struct DownloadState {
    const DownloadJob& job;
    const CatalogEntry& entry;
    std::filesystem::path target;
    std::filesystem::path partial;
    std::uint64_t downloaded = 0;
    Sha256 digest;
    std::uint64_t lastReported = 0;

    void report() const { job.onProgress(Progress{downloaded, entry.size}); }

    void startEmpty() {
        downloaded = 0;
        digest = Sha256();
    }

    // Copies the model shipped with the program when it has the expected length. Anything going
    // wrong here only means the download comes from the network instead.
    void useBuiltInModel() {
        std::error_code error;
        if (job.builtInModel.empty() || std::filesystem::exists(partial, error)) return;
        auto size = std::filesystem::file_size(job.builtInModel, error);
        if (error || size != entry.size) return;
        if (!std::filesystem::copy_file(job.builtInModel, partial, error) || error)
            std::filesystem::remove(partial, error);
    }

    // Takes over the bytes of an earlier attempt, or starts empty.
    Result<Done> loadPartial() {
        startEmpty();
        struct stat info {};
        if (::stat(partial.c_str(), &info) != 0) return Done{};
        if (static_cast<std::uint64_t>(info.st_size) > entry.size) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return Done{};
        }
        if (info.st_size == 0) return Done{};

        File file;
        if (auto opened = file.open(partial, O_RDONLY); !opened) return opened;
        std::vector<std::uint8_t> block(kReadBlock);
        while (true) {
            ssize_t n = ::read(file.fd(), block.data(), block.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail(diskError(errno));
            if (n == 0) break;
            digest.update(block.data(), static_cast<std::size_t>(n));
            downloaded += static_cast<std::uint64_t>(n);
        }
        return Done{};
    }

    // Asks for what is missing and appends it to the partial file.
    Result<Done> fetchRest() {
        File file;
        std::optional<std::string> failure;  // why a handler stopped the transfer

        HttpHandlers handlers{
            [&](long status) {
                int flags = O_WRONLY | O_CREAT;
                if (status == 206) {
                    flags |= O_APPEND;
                } else if (status == 200) {
                    startEmpty();  // the whole file comes again
                    flags |= O_TRUNC;
                } else {
                    failure = "network: HTTP " + std::to_string(status);
                    return false;
                }
                if (auto opened = file.open(partial, flags); !opened) {
                    failure = opened.error();
                    return false;
                }
                report();
                lastReported = 0;
                return true;
            },
            [&](const char* data, std::size_t length) {
                if (auto written = file.writeAll(data, length); !written) {
                    failure = written.error();
                    return false;
                }
                digest.update(reinterpret_cast<const std::uint8_t*>(data), length);
                downloaded += length;
                // More than announced: stop as if the body had ended; verification refuses it.
                if (downloaded > entry.size) return false;
                if (downloaded - lastReported > kProgressStep || downloaded == entry.size) {
                    report();
                    lastReported = downloaded;
                }
                return true;
            },
        };

        std::vector<std::string> headers;
        if (downloaded > 0) headers.push_back("Range: bytes=" + std::to_string(downloaded) + "-");
        auto sent = httpGet(job.profile, job.settings.serverBase + entry.url, headers, handlers);
        if (!sent) return fail(sent.error());
        if (failure) return fail(*failure);
        if (file.fd() >= 0) {
            if (auto closed = file.close(); !closed) return closed;
        }
        if (downloaded < entry.size) return fail("network: incomplete");
        return Done{};
    }

    Result<Done> verifyAndInstall() {
        if (downloaded != entry.size || digest.finishHex() != entry.sha256) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return fail("resource_corrupt");
        }
        // The bytes reach the disk before the rename and the registry make them count as installed,
        // whichever attempt wrote them. O_CREAT also makes the file of an empty resource, which had
        // no bytes to fetch.
        File verified;
        if (auto opened = verified.open(partial, O_WRONLY | O_CREAT); !opened) return opened;
        if (auto synced = verified.syncAndClose(); !synced) return synced;
        if (::rename(partial.c_str(), target.c_str()) != 0) return fail(diskError(errno));
        return Done{};
    }

    Result<Done> run(std::string_view key) {
        std::filesystem::path parent = target.parent_path();
        if (parent.empty()) return fail("invalid_key");
        std::error_code error;
        std::filesystem::create_directories(parent, error);
        if (error) return fail("disk: " + error.message());

        if (key == kModelKey) useBuiltInModel();
        if (auto loaded = loadPartial(); !loaded) return loaded;
        if (downloaded != entry.size) {
            if (auto fetched = fetchRest(); !fetched) return fetched;
        }
        return verifyAndInstall();
    }
};

}  // namespace

Result<Done> downloadResource(const DownloadJob& job, const std::string& key, const CatalogEntry& entry) {
    // The address is always on the publisher's server: a full address in `url` is refused.
    if (!entry.url.starts_with("/api/resources/")) return fail("invalid_url");
    auto target = resourcePath(job.settings, key);
    if (!target) return fail(target.error());

    {
        auto guard = job.active.lock();
        if (!guard) return fail(guard.error());
        if (!guard.value()->keys.insert(key).second) return fail("download_active");
    }
    Result<Done> downloaded = [&] {
        ActiveKey activeKey(job.active, key);
        std::filesystem::path partial = target.value();
        partial += ".part";
        DownloadState state{job, entry, target.value(), partial, 0, Sha256(), 0};
        return state.run(key);
    }();
    if (!downloaded) return downloaded;
    return registerInstalled(job.settings, key, Installed{entry.version, entry.sha256});
}

}  // namespace talvino::resources
