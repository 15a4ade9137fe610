/*
 * Carries out an in-place macOS update in a fixed order. installMacUpdate checks the URL against
 * the server base and looks for a writable bundle location. downloadVerified then pulls the whole
 * disk image into memory through the HTTP handlers and checks its minisign signature before
 * install writes anything. install rebuilds a private work directory, writes the image, mounts it,
 * copies the first .app out to a hidden staging bundle beside the running one, always detaches,
 * and starts the replacement script detached. Failures after the download are logged and answered
 * with "opened", the same answer as when no writable location exists.
 */
#include "mac_update/installer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <span>

#include "mac_update/minisign.h"
#include "platform/utf8.h"
#include "resources/http_client.h"

// Passed to both spawns so that children inherit this process's environment, including the PATH
// that posix_spawnp searches and that the script's own commands rely on.
extern char** environ;

namespace talvino::mac_update {

namespace fs = std::filesystem;

namespace {

// Each of these is returned as the command's whole error in place of the HTTP client's own text.
constexpr const char* kNoConnection = "Pas de connexion à Internet";
constexpr const char* kInterrupted = "Téléchargement interrompu";
constexpr const char* kTooLarge = "Fichier de mise à jour trop gros";
constexpr const char* kIncomplete = "Le fichier reçu est incomplet";
constexpr const char* kBadAddress = "Adresse de mise à jour inattendue";

// Strips ASCII whitespace from both ends, e.g. "  disk busy\n" becomes "disk busy"; an empty or
// all-blank string yields "".
std::string trim(const std::string& text) {
    const char* space = " \t\r\n\v\f";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

// Scopes init and destroy of the spawn file-action list, so every early return in runTool and
// startScript releases it.
struct FileActions {
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

// The pointers point into the strings of args, so args must outlive the result and stay unchanged
// until the spawn; the trailing null terminates argv as exec requires.
std::vector<char*> argvOf(std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

}  // namespace

Result<Done> runTool(const std::string& label, std::vector<std::string> args) {
    const std::string failurePrefix = label + " : ";
    int out[2], err[2];
    // Close-on-exec keeps the raw pipe ends out of the child; it sees only the dup2 copies on 1
    // and 2, so the read ends reach end-of-file once the child and its copies are gone.
    if (::pipe2(out, O_CLOEXEC) != 0) return fail(failurePrefix + std::strerror(errno));
    if (::pipe2(err, O_CLOEXEC) != 0) {
        // Saved because the close calls below may overwrite errno.
        int saved = errno;
        ::close(out[0]);
        ::close(out[1]);
        return fail(failurePrefix + std::strerror(saved));
    }
    FileActions files;
    // Standard input comes from /dev/null, so a tool that prompts reads end-of-file instead of
    // waiting.
    posix_spawn_file_actions_addopen(&files.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&files.actions, err[1], 2);
    std::vector<char*> argv = argvOf(args);
    pid_t child = 0;
    // Searches PATH for argv[0] and returns an error number rather than setting errno, hence
    // strerror(spawned). The parent's write ends are closed right after, win or lose, so only the
    // child holds them.
    int spawned = posix_spawnp(&child, argv[0], &files.actions, nullptr, argv.data(), environ);
    ::close(out[1]);
    ::close(err[1]);
    if (spawned != 0) {
        ::close(out[0]);
        ::close(err[0]);
        return fail(failurePrefix + std::strerror(spawned));
    }

    // Both pipes are drained together so that a tool writing much to one never blocks on it.
    std::string errorText;
    // Slot 0 is standard output, slot 1 standard error; open counts the pipes not yet at
    // end-of-file.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        // Waits without a timeout; an interrupted poll is retried, while any other poll error
        // leaves the loop, and the child is still reaped below.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (pollfd& fd : fds) {
            // POLLHUP and POLLERR are read too, because a closed pipe reports them and read then
            // returns 0.
            if (fd.fd < 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = ::read(fd.fd, buffer, sizeof buffer);
            if (n > 0) {
                // Only standard error is kept; standard output is read and thrown away just so the
                // child never blocks on a full pipe.
                if (fd.fd == err[0]) errorText.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            // End-of-file or a real read error: the fd is closed and set to -1, which poll
            // ignores.
            if (n < 0 && errno == EINTR) continue;
            ::close(fd.fd);
            fd.fd = -1;
            --open;
        }
    }
    // Closes whatever is still open after a poll error ended the loop early.
    for (pollfd& fd : fds)
        if (fd.fd >= 0) ::close(fd.fd);

    int status = 0;
    // Retried on EINTR so the child is reaped and status is valid.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Only a normal exit with code 0 succeeds. A non-zero code or a death by signal gives the
    // label and the trimmed standard error, e.g. "Ouverture du .dmg : " followed by hdiutil's
    // message.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Done{};
    return fail(failurePrefix + trim(platform::toValidUtf8(errorText)));
}

Result<Done> startScript(std::string_view script, const std::vector<std::string>& parameters) {
    // After -c the next argument becomes the script's $0, so parameters land in $1, $2 and so on.
    std::vector<std::string> args = {"/bin/sh", "-c", std::string(script), "talvino-update"};
    args.insert(args.end(), parameters.begin(), parameters.end());
    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files.actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    std::vector<char*> argv = argvOf(args);
    pid_t child = 0;
    int spawned = posix_spawn(&child, "/bin/sh", &files.actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    // This failure reaches installMacUpdate through install and becomes the "opened" answer.
    if (spawned != 0) return fail(std::string("Impossible de lancer le remplacement : ") + std::strerror(spawned));
    return Done{};
}

namespace {

// The work directory, made afresh. In a temporary directory other users may write to, it must be
// ours and a real directory, never a link planted there.
Result<Done> makeWorkDir(const fs::path& workDir) {
    // Errors from remove_all and create_directories are ignored here; the mkdir and lstat below
    // decide.
    std::error_code error;
    fs::remove_all(workDir, error);
    fs::create_directories(workDir.parent_path(), error);
    // EEXIST is tolerated because the later lstat checks what actually stands at the path. Mode
    // 0700 keeps it private.
    if (::mkdir(workDir.c_str(), 0700) != 0 && errno != EEXIST) return fail(std::strerror(errno));
    struct stat info{};
    // lstat does not follow links, so a symlink shows up as a link and fails the directory test.
    if (::lstat(workDir.c_str(), &info) != 0) return fail(std::strerror(errno));
    // Anything that is not a directory owned by this user is refused with EEXIST's message.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) return fail(std::strerror(EEXIST));
    return Done{};
}

Result<Done> writeImage(const fs::path& path, const std::vector<char>& image) {
    const std::string prefix = "Impossible d'enregistrer la mise à jour : ";
    // O_NOFOLLOW refuses a symlink at the final name; the file is created owner-only.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail(prefix + std::strerror(errno));
    std::size_t written = 0;
    // Loops over partial writes and retries EINTR.
    while (written < image.size()) {
        ssize_t n = ::write(fd, image.data() + written, image.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes is reported as EIO so the loop cannot spin.
            int saved = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(prefix + std::strerror(saved));
        }
        written += static_cast<std::size_t>(n);
    }
    // A failing close is reported too, since write errors can surface only there.
    if (::close(fd) != 0) return fail(prefix + std::strerror(errno));
    return Done{};
}

// The first entry of the mounted volume, in listing order, whose name ends in ".app".
Result<fs::path> findApp(const fs::path& volume) {
    std::error_code error;
    // The error-code forms keep filesystem failures as values instead of exceptions.
    fs::directory_iterator it(volume, error);
    if (error) return fail(error.message());
    // Listing order is the filesystem's, not sorted, so with several .app entries the first one
    // listed wins.
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) break;  // an unreadable entry: the listing ends here
        if (it->path().extension() == ".app") return it->path();
    }
    return fail("Talvino.app introuvable dans le .dmg");
}

}  // namespace

bool updateAddressAllowed(const std::string& serverBase, const std::string& url) {
    std::string base = serverBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (base.empty()) return false;
    return url.starts_with(base + "/");
}

std::optional<InstallLocation> installLocation(const fs::path& executable, long pid) {
    if (executable.empty()) return std::nullopt;
    std::error_code error;
    // Resolves symlinks to the real executable; if that fails, the given path is used as is.
    fs::path path = fs::canonical(executable, error);
    if (error) path = executable;
    // For "/Applications/X.app/Contents/MacOS/X", three parent steps give "/Applications/X.app".
    fs::path bundle = path.parent_path().parent_path().parent_path();
    if (bundle.extension() != ".app") return std::nullopt;
    // A quarantined application runs from a read-only translocated copy.
    if (bundle.string().find("/AppTranslocation/") != std::string::npos) return std::nullopt;
    fs::path folder = bundle.parent_path();
    if (!fs::is_directory(folder, error)) return std::nullopt;
    // The pid in the name keeps two running copies from racing on one probe; O_EXCL fails if the
    // name already exists.
    fs::path probe = folder / (".talvino-write-test-" + std::to_string(pid));
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A folder that refuses a new file cannot take the swap, so the caller answers "opened".
    if (fd < 0) return std::nullopt;
    ::close(fd);
    fs::remove(probe, error);
    return InstallLocation{bundle, folder};
}

// For example, version "1.2/../x" becomes "1.2_.._x" inside the file name.
std::string diskImageName(const std::string& version) {
    std::string safe = version;
    // The version only ever names a file in the work directory: no separator, no NUL.
    std::replace_if(safe.begin(), safe.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; }, '_');
    return "Talvino_" + safe + ".dmg";
}

Result<Done> install(const InstallerEnv& env, const InstallLocation& location, const std::vector<char>& image,
                     const std::string& version) {
    // The same work directory is used every time; makeWorkDir empties it first.
    const fs::path workDir = env.tempDir / "talvino-update";
    if (auto made = makeWorkDir(workDir); !made) return made;
    const fs::path imagePath = workDir / diskImageName(version);
    if (auto written = writeImage(imagePath, image); !written) return written;
    const fs::path volume = workDir / "volume";
    std::error_code error;
    fs::create_directories(volume, error);
    if (error) return fail(error.message());

    // Staging sits in the bundle's own folder, so the script's moves are renames within one
    // directory.
    const fs::path staging = location.installFolder / ".Talvino-mise-a-jour.app";
    // Starts as success, so when attach fails only the attach error is reported.
    Result<Done> copied = Done{};
    // The fixed mount point is the path that findApp lists and detach names.
    auto attached = runTool("Ouverture du .dmg", {"hdiutil", "attach", "-nobrowse", "-readonly", "-noautoopen",
                                                  "-noverify", "-mountpoint", volume.string(), imagePath.string()});
    if (attached) {
        auto app = findApp(volume);
        if (app) {
            // Clears a staging copy left by an earlier attempt before ditto writes into it.
            fs::remove_all(staging, error);
            copied = runTool("Copie de la nouvelle version", {"ditto", app.value().string(), staging.string()});
        } else {
            copied = fail(app.error());
        }
    }
    // Whatever happened above, the image is not left mounted.
    (void)runTool("Détachement du .dmg", {"hdiutil", "detach", volume.string(), "-force"});
    if (!attached) return attached;
    if (!copied) return copied;

    // Arguments in the order the script reads them: $1 pid, $2 staging, $3 bundle, $4 work
    // directory.
    return startScript(kReplacementScript,
                       {std::to_string(env.pid), staging.string(), location.bundle.string(), workDir.string()});
}

Result<std::vector<char>> downloadVerified(const InstallerEnv& env, const std::string& url, const std::string& signature) {
    std::vector<char> buffer;
    std::uint64_t total = 0;
    std::uint64_t lastReported = 0;
    bool headSeen = false;
    // Set by a handler that stopped the transfer; it takes precedence over the client's error,
    // which then only reports the stop.
    std::optional<std::string> failure;
    resources::HttpHandlers handlers{
        [&](const resources::ReplyHead& head) {
            headSeen = true;
            // Any status outside 200-299 stops the transfer before the body is read.
            if (head.status < 200 || head.status > 299) {
                failure = "Le serveur a répondu " + std::to_string(head.status);
                return false;
            }
            std::string length = head.header("content-length");
            // At most 19 digits always fits in 64 bits, so stoull cannot throw. Without a usable
            // length, total stays 0 in the progress events.
            if (!length.empty() && std::all_of(length.begin(), length.end(), ::isdigit) && length.size() < 20) {
                total = std::stoull(length);
                // Room for the announced size up front, but never beyond what would be accepted.
                buffer.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(total, kMaxUpdateBytes + 1)));
            }
            return true;
        },
        [&](const char* data, std::size_t length) {
            buffer.insert(buffer.end(), data, data + length);
            // Checked after each chunk, so at most one chunk past 300 MiB is held before the stop.
            if (buffer.size() > kMaxUpdateBytes) {
                failure = kTooLarge;
                return false;
            }
            // Reports once more than 256 KiB arrived since the last report; with 100 KiB chunks
            // the first report comes at 300 KiB.
            if (buffer.size() - lastReported > kProgressStep) {
                lastReported = buffer.size();
                env.emit("update-progress", nlohmann::json::array({buffer.size(), total}));
            }
            return true;
        },
    };
    auto fetched = resources::httpGet(env.profile, url, {}, handlers);
    if (failure) return fail(*failure);
    if (!fetched) {
        // The client could not be built, the request not sent, or the body broke off.
        if (!headSeen && fetched.error().starts_with("network: ") && buffer.empty()) {
            if (fetched.error().find("could not be created") != std::string::npos ||
                fetched.error().find("could not be configured") != std::string::npos)
                return fail(fetched.error());
            return fail(kNoConnection);
        }
        return fail(kInterrupted);
    }
    // A final event reports the complete size even when the last step stayed under 256 KiB.
    env.emit("update-progress", nlohmann::json::array({buffer.size(), total}));

    // 5. Too short to be an application.
    if (buffer.size() < kMinUpdateBytes) return fail(kIncomplete);

    // 6. The signature, against the compiled-in key.
    auto verified = verifyUpdate(env.publicKey, signature,
                                 std::span(reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size()));
    if (!verified) return fail(verified.error());
    return buffer;
}

Result<std::string> installMacUpdate(const InstallerEnv& env, const std::string& url, const std::string& signature,
                                     const std::string& version) {
    // 1. The update comes from the publisher's server, nowhere else.
    if (!updateAddressAllowed(env.serverBase, url)) return fail(kBadAddress);

    // 2. A copy that cannot replace itself leaves the installation to the learner.
    auto location = installLocation(env.executable, env.pid);
    // "opened" is a success value, not an error.
    if (!location) return std::string("opened");

    // 3-6. The whole file, in memory, verified before anything touches the disk.
    auto image = downloadVerified(env, url, signature);
    // Download and signature errors are returned to the interface, unlike install errors below.
    if (!image) return fail(image.error());

    // 7-8. Installation; a failure here leaves the manual download to the learner.
    env.emit("update-installing", version);
    auto installed = install(env, *location, image.value(), version);
    if (!installed) {
        // Logged only; the interface just gets "opened".
        if (env.errors) *env.errors << "Mise à jour Mac : " << installed.error() << std::endl;
        return std::string("opened");
    }

    // 9-10. The script waits for this process to end.
    env.startExitDelay();
    return std::string("restarting");
}

}  // namespace talvino::mac_update
