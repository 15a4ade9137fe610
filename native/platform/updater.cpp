/*
 * Checks the update feed and, for a self-contained copy, downloads an update, unpacks it and hands
 * it to a script that swaps it in once this process exits. check must come first: it stores the
 * last feed reply in found_ under mutex_, and the install goes ahead only for that reply's exact
 * version. A successful install sets a process-wide flag, which replacementPending reports so that
 * a restart only ends the process.
 */
#include "platform/updater.h"
#include "platform/update_feed.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "mac_update/installer.h"
#include "resources/http_client.h"

namespace talvino::platform {

namespace fs = std::filesystem;

namespace {

// Shared by every Updater in the process. It is set once a replacement script has started and is
// never cleared.
std::atomic<bool> pending{false};

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the placeholder
    // is not expanded again.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

Result<Done> writeFile(const fs::path& path, const std::vector<char>& bytes) {
    const std::string prefix = "Impossible d'enregistrer la mise à jour : ";
    // O_NOFOLLOW refuses a symbolic link at the archive path, and mode 0600 keeps the file private
    // to the user. An existing file is truncated.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return fail(prefix + std::strerror(errno));
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so EIO's text is reported for it.
            int saved = n < 0 ? errno : EIO;
            ::close(fd);
            return fail(prefix + std::strerror(saved));
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return fail(prefix + std::strerror(errno));
    return Done{};
}

}  // namespace

// For example, "/{{target}}/{{arch}}" with linux and x86_64 becomes "/linux/x86_64".
std::string feedAddress(const std::string& endpointTemplate, const std::string& target, const std::string& arch,
                        const std::string& currentVersion) {
    std::string address = endpointTemplate;
    replaceAll(address, "{{target}}", target);
    replaceAll(address, "{{arch}}", arch);
    replaceAll(address, "{{current_version}}", currentVersion);
    return address;
}

// Canonicalizing resolves links, so the marker is looked for beside the real executable. Any
// failure means the copy cannot replace itself: an unresolvable path, a missing marker, or an
// unwritable directory or parent.
std::optional<fs::path> selfContainedDir(const fs::path& executable) {
    if (executable.empty()) return std::nullopt;
    std::error_code error;
    fs::path path = fs::canonical(executable, error);
    if (error) return std::nullopt;
    fs::path dir = path.parent_path();
    if (!fs::is_regular_file(dir / kSelfContainedMarker, error)) return std::nullopt;
    // The swap renames the directory: its folder must take new entries.
    if (::access(dir.parent_path().c_str(), W_OK) != 0 || ::access(dir.c_str(), W_OK) != 0) return std::nullopt;
    return dir;
}

bool replacementPending() { return pending.load(); }

// A 204 reply means no update. It also forgets any earlier reply, so a later install fails.
Result<std::optional<nlohmann::json>> Updater::check(HostContext& host) {
    const std::string address =
        feedAddress(host.settings.updateEndpoint, kUpdaterTarget, kUpdaterArch, host.settings.version);
    long status = 0;
    std::string body;
    resources::HttpHandlers handlers{
        [&](const resources::ReplyHead& head) {
            status = head.status;
            return true;
        },
        [&](const char* data, std::size_t length) {
            body.append(data, length);
            // Returning false stops the transfer, which httpGet then reports as HttpEnd::Stopped.
            return body.size() <= 1024 * 1024;  // a feed reply is small
        },
    };
    auto fetched = resources::httpGet(resources::httpProfile(host.settings), address, {}, handlers);
    if (!fetched) return fail(fetched.error());
    if (fetched.value() == resources::HttpEnd::Stopped) return fail("network: the feed reply is too large");
    if (status == 204) {
        std::lock_guard<std::mutex> lock(mutex_);
        found_.reset();
        return std::optional<nlohmann::json>();
    }
    if (status < 200 || status > 299) return fail("network: HTTP " + std::to_string(status));
    auto decoded = decodeFeed(body);
    if (!decoded) return fail(decoded.error());
    const nlohmann::json& feed = decoded.value();
    std::string notes = feed.contains("notes") && feed["notes"].is_string() ? feed["notes"].get<std::string>() : "";
    {
        std::lock_guard<std::mutex> lock(mutex_);
        found_ = feed;
    }
    // installable tells the page whether downloadAndInstall could work here. The reply is stored
    // even when it is false.
    return std::optional<nlohmann::json>(nlohmann::json{{"version", feed["version"]},
                                                        {"body", notes},
                                                        {"rawJson", feed},
                                                        {"installable", selfContainedDir(executable_).has_value()}});
}

// The version must equal that of the stored reply. The reply is copied under the lock so that the
// download runs without holding it.
Result<Done> Updater::downloadAndInstall(HostContext& host, const std::string& version) {
    nlohmann::json feed;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!found_ || (*found_)["version"] != version) return fail("Aucune mise à jour à installer");
        feed = *found_;
    }
    auto dir = selfContainedDir(executable_);
    if (!dir) return fail("Cette copie de Talvino est mise à jour par le gestionnaire de paquets du système");
    // The key is "linux-x86_64", built from the compiled-in target and architecture.
    const auto entry = feedPlatform(feed, std::string(kUpdaterTarget) + "-" + kUpdaterArch);
    if (!entry) return fail("Aucune mise à jour pour ce système");
    const std::string& url = entry->url;
    // The address is checked against the configured server base before anything is fetched.
    if (!mac_update::updateAddressAllowed(host.settings.serverBase, url)) return fail("Adresse de mise à jour inattendue");

    mac_update::InstallerEnv env{host.settings.serverBase,
                                 host.settings.updatePublicKey,
                                 resources::httpProfile(host.settings),
                                 executable_,
                                 {},
                                 pid_,
                                 [&host](const std::string& name, const nlohmann::json& payload) { host.emit(name, payload); },
                                 [] {},
                                 nullptr};
    // Only bytes returned by downloadVerified, which is given the feed's signature and the
    // configured public key, reach the disk.
    auto bytes = mac_update::downloadVerified(env, url, entry->signature);
    if (!bytes) return fail(bytes.error());
    host.emit("update-installing", version);

    // Beside the installed copy, so that the swap is a rename within one file system.
    const fs::path folder = dir->parent_path();
    const fs::path archive = folder / (".talvino-update-" + std::to_string(pid_) + ".tar.zst");
    // The pid in the archive name keeps separate processes apart. The staging name is fixed, so
    // any leftover from an earlier attempt is removed first.
    const fs::path staging = folder / ".Talvino-mise-a-jour";
    std::error_code error;
    fs::remove_all(staging, error);
    if (auto written = writeFile(archive, bytes.value()); !written) return written;
    // From here on, every failure removes both the staging directory and the archive, ignoring
    // errors from the removal itself.
    auto cleanUp = [&] {
        fs::remove_all(staging, error);
        fs::remove(archive, error);
    };
    // create_directory also returns false when the directory still exists, for example when the
    // earlier removal failed.
    if (!fs::create_directory(staging, error)) {
        cleanUp();
        return fail("Impossible de préparer la mise à jour : " + error.message());
    }
    auto unpacked = mac_update::runTool("Décompression de la mise à jour",
                                        {"tar", "--zstd", "-xf", archive.string(), "-C", staging.string()});
    if (!unpacked) {
        cleanUp();
        return unpacked;
    }
    // The archive must hold the copy at its top level, with an executable talvino and the marker,
    // so the new copy can itself be updated later.
    if (::access((staging / "talvino").c_str(), X_OK) != 0 || !fs::is_regular_file(staging / kSelfContainedMarker, error)) {
        cleanUp();
        return fail("La mise à jour ne contient pas de copie de Talvino");
    }
    // The arguments are the script's $1 to $4. Because the script waits for this pid to exit, the
    // running files stay in place until then.
    auto started = mac_update::startScript(kSelfContainedScript,
                                           {std::to_string(pid_), staging.string(), dir->string(), archive.string()});
    if (!started) {
        cleanUp();
        return started;
    }
    // A restart must now only end the process, since the script starts the new copy.
    pending = true;
    return Done{};
}

CommandTable Updater::commands() {
    return {
        {"plugin:updater|check", {}, Runs::Async,
         [this](Call& call) -> Result<Reply> {
             auto found = check(call.host);
             if (!found) return fail(found.error());
             // An empty check result reaches the page as JSON null.
             return Reply(found.value() ? Json(*found.value()) : Json(nullptr));
         }},
        {"plugin:updater|download_and_install", {{"version", ArgType::String}}, Runs::Async,
         [this](Call& call) -> Result<Reply> {
             auto installed = downloadAndInstall(call.host, call.string("version"));
             if (!installed) return fail(installed.error());
             return Reply(Json(nullptr));
         }},
    };
}

}  // namespace talvino::platform
