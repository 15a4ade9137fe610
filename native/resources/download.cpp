// Resumable, verified download of one resource. Bytes go to "<file>.part" first; the file itself
// appears only once its length and SHA-256 match the catalogue entry, so an interrupted or broken
// download never leaves a corrupt resource installed, and the next call resumes from the partial
// file with a ranged request. Downloads of one key in several processes take turns on the partial
// file's lock.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "resources/files.h"
#include "resources/http_client.h"
#include "resources/resources.h"
#include "resources/sha256.h"

namespace talvino::resources {

namespace {

// At least 512 KiB between two progress messages.
constexpr std::uint64_t kProgressStep = 524287;
constexpr std::size_t kReadBlock = 1 << 20;
constexpr std::uint64_t kWriteBackStep = 8 << 20;
constexpr std::string_view kResourcePrefix = "/api/resources/";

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

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The path of an address as a server will see it: percent-escapes decoded, then "." and ".."
// segments resolved (RFC 3986, 5.2.4).
std::string normalisedPath(std::string_view url) {
    std::string_view path = url.substr(0, url.find_first_of("?#"));
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (path[i] == '%' && i + 2 < path.size() && hexValue(path[i + 1]) >= 0 && hexValue(path[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(path[i + 1]) * 16 + hexValue(path[i + 2]));
            i += 2;
        } else {
            decoded += path[i] == '\\' ? '/' : path[i];  // some servers take a backslash for a slash
        }
    }
    std::vector<std::string> segments;
    std::size_t start = 1;
    while (start <= decoded.size()) {
        std::size_t slash = decoded.find('/', start);
        std::string segment = decoded.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        bool last = slash == std::string::npos;
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
            if (last) segments.emplace_back();
        } else if (segment == ".") {
            if (last) segments.emplace_back();
        } else {
            segments.push_back(segment);
        }
        if (last) break;
        start = slash + 1;
    }
    std::string out;
    for (const std::string& segment : segments) out += "/" + segment;
    return out.empty() ? "/" : out;
}

// "bytes FROM-TO/TOTAL" of a 206 reply: FROM, when it can be read.
std::optional<std::uint64_t> rangeStart(const std::string& contentRange) {
    const std::string unit = "bytes ";
    if (contentRange.size() <= unit.size()) return std::nullopt;
    for (std::size_t i = 0; i < unit.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(contentRange[i])) != unit[i]) return std::nullopt;
    std::size_t at = unit.size();
    while (at < contentRange.size() && contentRange[at] == ' ') ++at;
    std::uint64_t from = 0;
    std::size_t digits = 0;
    for (; at < contentRange.size() && std::isdigit(static_cast<unsigned char>(contentRange[at])); ++at, ++digits) {
        if (from > (UINT64_MAX - 9) / 10) return std::nullopt;
        from = from * 10 + static_cast<std::uint64_t>(contentRange[at] - '0');
    }
    if (digits == 0 || at >= contentRange.size() || contentRange[at] != '-') return std::nullopt;
    return from;
}

// One call's download state: what the partial file holds and its digest so far. Every file is
// reached through the key's directory, opened without following links.
//
// The partial file is locked from the first look at it until the registry names the installed
// file, so that two processes (two copies of the program, or the program and talvino-cmd) never
// write it at once: each would trust its own digest while the file held the other's bytes. All
// writing goes through the locked descriptor; the file is emptied in place rather than removed
// while the download goes on, and its name is removed or renamed only at the end.
struct DownloadState {
    const DownloadJob& job;
    const CatalogEntry& entry;
    Fd dir;                   // the directory of the key's file
    std::string target;       // the file's name in dir
    std::string partialName;  // the partial file's name in dir
    Fd partial{};             // the partial file, locked
    std::uint64_t downloaded = 0;
    Sha256 digest{};
    std::uint64_t lastReported = 0;

    void report() const { job.onProgress(Progress{downloaded, entry.size}); }

    void startEmpty() {
        downloaded = 0;
        digest = Sha256();
    }

    // The partial file holds `length` first bytes and further writes go after them. errno, or 0.
    int keepFirst(std::uint64_t length) {
        if (::ftruncate(partial.get(), static_cast<off_t>(length)) != 0) return errno;
        if (::lseek(partial.get(), static_cast<off_t>(length), SEEK_SET) < 0) return errno;
        return 0;
    }

    Result<Done> restartEmpty() {
        startEmpty();
        if (int error = keepFirst(0); error != 0) return fail(diskError(error));
        return Done{};
    }

    // Whether the locked file is still the one called by the partial file's name.
    bool holdsPartialName() const { return namesFile(dir.get(), partialName, partial.get()); }

    void removePartial() const { ::unlinkat(dir.get(), partialName.c_str(), 0); }  // a failure is ignored

    // Opens and locks the partial file, waiting for any other download of the key. A link in its
    // place was not made by us: it goes, never followed.
    Result<bool> lockPartial() {
        for (int attempt = 0;; ++attempt) {
            LockedFile locked = openLocked(dir.get(), partialName);
            struct stat placed {};
            if (locked.error == ELOOP && attempt == 0 &&
                ::fstatat(dir.get(), partialName.c_str(), &placed, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(placed.st_mode)) {
                removePartial();
                continue;
            }
            if (locked.error != 0) return fail(diskError(locked.error));
            partial = std::move(locked.file);
            return locked.waited;
        }
    }

    // After waiting for another download of the key: whether it installed this very entry, whose
    // record and file are then in place.
    bool installedMeanwhile(const std::string& key) const {
        InstalledMap installed = loadInstalled(job.settings);
        auto record = installed.find(key);
        if (record == installed.end() || record->second != Installed{entry.version, entry.sha256}) return false;
        struct stat info {};
        return ::fstatat(dir.get(), target.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
               static_cast<std::uint64_t>(info.st_size) == entry.size;
    }

    // An empty partial file holds nothing to resume: it does not stay behind.
    void dropEmptyPartial() const {
        struct stat info {};
        if (::fstat(partial.get(), &info) == 0 && info.st_size == 0 && holdsPartialName()) removePartial();
    }

    // Copies the model shipped with the program into an empty partial file when it has the expected
    // length. Anything going wrong here only means the download comes from the network instead.
    void useBuiltInModel() {
        struct stat existing {};
        if (!job.builtInModel || ::fstat(partial.get(), &existing) != 0 || existing.st_size != 0) return;
        std::filesystem::path source = job.builtInModel();
        if (source.empty()) return;
        Fd in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
        struct stat info {};
        if (!in.valid() || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            static_cast<std::uint64_t>(info.st_size) != entry.size)
            return;
        std::vector<char> block(kReadBlock);
        while (true) {
            ssize_t n = ::read(in.get(), block.data(), block.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || (n > 0 && writeAll(partial.get(), block.data(), static_cast<std::size_t>(n)) != 0)) {
                keepFirst(0);
                return;
            }
            if (n == 0) break;
        }
    }

    // Takes over the bytes of an earlier attempt, or starts empty.
    Result<Done> loadPartial() {
        startEmpty();
        struct stat info {};
        if (::fstat(partial.get(), &info) != 0) return fail(diskError(errno));
        if (static_cast<std::uint64_t>(info.st_size) > entry.size) return restartEmpty();
        if (::lseek(partial.get(), 0, SEEK_SET) < 0) return fail(diskError(errno));
        std::vector<std::uint8_t> block(kReadBlock);
        while (true) {
            ssize_t n = ::read(partial.get(), block.data(), block.size());
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail(diskError(errno));
            if (n == 0) break;
            digest.update(block.data(), static_cast<std::size_t>(n));
            downloaded += static_cast<std::uint64_t>(n);
        }
        return Done{};
    }

    // One request for what is missing, appended to the partial file. Sets `restart` when the
    // server resumed somewhere other than where the partial file ends.
    Result<Done> fetchOnce(bool& restart) {
        std::optional<std::string> failure;  // why a handler stopped the transfer
        std::uint64_t writtenBack = 0;       // bytes of the partial file handed to the disk so far
        restart = false;

        HttpHandlers handlers{
            [&](const ReplyHead& head) {
                if (head.status == 206) {
                    // Appending is right only when the reply continues exactly where the partial
                    // file ends; anything else would splice two different stretches of the file.
                    auto from = rangeStart(head.header("content-range"));
                    if (!from || *from != downloaded) {
                        restart = true;
                        return false;
                    }
                    writtenBack = downloaded;  // earlier bytes: synced with the rest at the end
                } else if (head.status == 200) {
                    startEmpty();  // the whole file comes again
                } else {
                    failure = "network: HTTP " + std::to_string(head.status);
                    return false;
                }
                if (int error = keepFirst(downloaded); error != 0) {
                    failure = diskError(error);
                    return false;
                }
                report();
                lastReported = 0;
                return true;
            },
            [&](const char* data, std::size_t length) {
                if (int error = writeAll(partial.get(), data, length); error != 0) {
                    failure = diskError(error);
                    return false;
                }
                digest.update(reinterpret_cast<const std::uint8_t*>(data), length);
                downloaded += length;
                // The bytes must be on disk before the file counts as installed. Writing them back
                // while the rest still arrives leaves only the tail for the final sync, instead
                // of the whole file once the transfer has ended. Advisory: the final sync reports.
                if (downloaded - writtenBack >= kWriteBackStep) {
                    ::sync_file_range(partial.get(), static_cast<off_t>(writtenBack), static_cast<off_t>(downloaded - writtenBack),
                                      SYNC_FILE_RANGE_WRITE);
                    writtenBack = downloaded;
                }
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
        if (restart) return Done{};
        if (!sent) return fail(sent.error());
        if (failure) return fail(*failure);
        if (downloaded < entry.size) return fail("network: incomplete");
        return Done{};
    }

    // Asks for what is missing. A resumed reply at the wrong offset restarts from zero, once.
    Result<Done> fetchRest() {
        bool restart = false;
        if (auto fetched = fetchOnce(restart); !fetched || !restart) return fetched;
        if (auto emptied = restartEmpty(); !emptied) return emptied;
        if (auto fetched = fetchOnce(restart); !fetched || !restart) return fetched;
        return fail("network: the server resumed the file at the wrong offset");
    }

    Result<Done> verifyAndInstall(const std::string& key) {
        if (downloaded != entry.size || digest.finishHex() != entry.sha256) {
            removePartial();
            return fail("resource_corrupt");
        }
        // A record of older bytes goes before the new bytes take the file's place: the program
        // may stop between the rename and the registration, and the registry must then describe
        // nothing rather than a file that is no longer there.
        if (auto forgotten = forgetOtherInstalled(job.settings, key, Installed{entry.version, entry.sha256}); !forgotten)
            return forgotten;
        // The bytes reach the disk before the rename and the registry make them count as installed,
        // whichever attempt wrote them.
        if (::fdatasync(partial.get()) != 0) return fail(diskError(errno));
        if (::renameat(dir.get(), partialName.c_str(), dir.get(), target.c_str()) != 0) return fail(diskError(errno));
        // And the rename reaches the disk before the registry names the file: after a power cut
        // the registry must not pair the new digest with the old file.
        if (::fsync(dir.get()) != 0) return fail(diskError(errno));
        return Done{};
    }

    Result<Done> downloadAndInstall(const std::string& key) {
        if (key == kModelKey) useBuiltInModel();
        if (auto loaded = loadPartial(); !loaded) return loaded;
        if (downloaded != entry.size) {
            if (auto fetched = fetchRest(); !fetched) return fetched;
        }
        return verifyAndInstall(key);
    }

    // Everything under the partial file's lock, the registration included: a download of the key
    // that waited for this one then finds the key registered.
    Result<Done> run(const std::string& key) {
        auto waited = lockPartial();
        if (!waited) return fail(waited.error());
        if (waited.value() && installedMeanwhile(key)) {
            dropEmptyPartial();
            return Done{};
        }
        if (auto installed = downloadAndInstall(key); !installed) {
            dropEmptyPartial();
            return installed;
        }
        return registerInstalled(job.settings, key, Installed{entry.version, entry.sha256});
    }
};

}  // namespace

bool isResourceAddress(std::string_view url) {
    // The address is always on the publisher's server: a full address is refused, and so is a
    // path that only seems to be under the prefix ("/api/resources/../apps/...").
    return url.starts_with(kResourcePrefix) && normalisedPath(url).starts_with(kResourcePrefix);
}

Result<Done> checkDownload(ProcessState<ActiveDownloads>& active, const Settings& settings, const std::string& key,
                           const CatalogEntry& entry) {
    if (!isResourceAddress(entry.url)) return fail("invalid_url");
    auto target = resourcePath(settings, key);
    if (!target) return fail(target.error());
    auto guard = active.lock();
    if (!guard) return fail(guard.error());
    if (guard.value()->keys.count(key)) return fail("download_active");
    return Done{};
}

Result<Done> downloadResource(const DownloadJob& job, const std::string& key, const CatalogEntry& entry) {
    if (!isResourceAddress(entry.url)) return fail("invalid_url");
    auto target = resourcePath(job.settings, key);
    if (!target) return fail(target.error());

    {
        auto guard = job.active.lock();
        if (!guard) return fail(guard.error());
        if (!guard.value()->keys.insert(key).second) return fail("download_active");
    }
    ActiveKey activeKey(job.active, key);
    KeyLocation location = openKeyLocation(job.settings, key, true);
    if (location.unknown) return fail("disk: the application data directory is unknown");
    if (!location.ok()) return fail(diskError(location.error));
    DownloadState state{job, entry, std::move(location.dir), location.name, location.name + ".part"};
    return state.run(key);
}

}  // namespace talvino::resources
