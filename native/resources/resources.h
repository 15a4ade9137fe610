#pragma once
// Downloadable resources: the catalogue offered by the publisher's server, the per-user resources
// directory, the installed registry ("installed.json"), resumable verified downloads and reading
// installed files back.
//
// Every function here may be called from any thread. Functions that touch the network or the disk
// block the calling thread; the commands run them on the runtime, never on the main thread.
// Failures are the error strings the commands reject with ("invalid_key", "disk: …", "network: …").
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "bridge/command.h"
#include "host/result.h"
#include "host/settings.h"
#include "resources/key.h"

namespace talvino::resources {

// ---- Keys and paths -------------------------------------------------------------------------

// "<application data directory>/resources"; not created here.
Result<std::filesystem::path> resourcesDir(const Settings& settings);

// The file of a key inside the resources directory: "invalid_key" before anything else is
// looked at, then the error of resourcesDir. Never touches the disk.
Result<std::filesystem::path> resourcePath(const Settings& settings, std::string_view key);

// The largest file read_resource hands over (a page's buffer cannot hold more).
inline constexpr std::uint64_t kMaxReadBytes = std::uint64_t(4) << 30;

// The whole content of a key's file, mapped. "invalid_key" / "disk: …" from resourcePath,
// "not_installed" when the file cannot be read for any reason (missing, not a regular file, a
// symbolic link anywhere below the data directory, larger than kMaxReadBytes or too large to map). Neither the registry nor
// the digest is consulted.
Result<SharedBytes> readResource(const Settings& settings, std::string_view key);

// A key's installed file opened for reading, no link followed on the way (the file's own name
// included); the caller owns the descriptor returned. Fails with "invalid_key", "disk: …" when
// the data directory is unknown, or "not_installed" (absent, a link, not a regular file).
Result<int> openInstalledFile(const Settings& settings, std::string_view key);

// ---- Catalogue ------------------------------------------------------------------------------

struct CatalogEntry {
    std::uint32_t version = 0;
    std::uint64_t size = 0;
    std::string sha256;  // 64 lower-case hexadecimal digits when well formed; compared byte for byte
    std::string url;     // path on the publisher's server, under "/api/resources/"
    std::optional<std::string> minAppVersion;
};

using Catalog = std::map<std::string, CatalogEntry>;

// Decodes one entry object: required fields, `version` as u32, `size` as u64, unknown fields
// ignored. The error is a description of the first broken rule.
Result<CatalogEntry> decodeEntry(const nlohmann::json& value);

// Decodes the catalogue reply body {"resources": {key: entry}}. A field of the reply or of an
// entry given twice is an error. The error is a description of the decoding failure.
Result<Catalog> decodeCatalog(std::string_view body);

// An entry in field order version, size, sha256, url, minAppVersion (null when absent).
nlohmann::ordered_json toJson(const CatalogEntry& entry);
nlohmann::ordered_json toJson(const Catalog& catalog);

// ---- HTTP client profile --------------------------------------------------------------------

// The settings of every native request to the publisher's server. A client is built afresh from
// it for each call.
struct HttpProfile {
    std::string userAgent;                        // "Talvino/2.3.4"
    std::chrono::seconds connectTimeout{15};
    std::chrono::seconds readTimeout{30};         // without receiving any data; no overall limit
};

HttpProfile httpProfile(const Settings& settings);

// The largest catalogue body accepted.
inline constexpr std::size_t kMaxCatalogBytes = 4u << 20;

// GET serverBase + "/api/apps/talvino/resources". "network: …", "network: HTTP <status>"; a body
// beyond kMaxCatalogBytes fails with "network: …" once the limit is passed.
Result<Catalog> fetchCatalog(const Settings& settings, const HttpProfile& profile);

// ---- Installed registry ---------------------------------------------------------------------

struct Installed {
    std::uint32_t version = 0;
    std::string sha256;
    bool operator==(const Installed&) const = default;
};

using InstalledMap = std::map<std::string, Installed>;

// The registry as on disk; empty when missing, unreadable or malformed. Never fails.
InstalledMap loadInstalled(const Settings& settings);

// The registry about to be changed: empty when it does not exist (or is malformed), but a registry
// that exists and cannot be read fails with "disk: …", so that an update never forgets it.
Result<InstalledMap> loadInstalledForUpdate(const Settings& settings);

// Replaces "installed.json" through "installed.json.tmp" and a rename. "disk: …"; on failure the
// old registry is unchanged.
Result<Done> saveInstalled(const Settings& settings, const InstalledMap& installed);

// The registry decoded from its text; nothing when it is not a JSON object of
// {"version": u32, "sha256": string} records.
std::optional<InstalledMap> decodeInstalled(std::string_view text);

// The registry's text: two-space indentation, `version` before `sha256`, no final line feed.
std::string installedText(const InstalledMap& installed);

// Load, set one key, save; serialised with every other update, in this process or another, so
// that downloads finishing together all stay registered.
Result<Done> registerInstalled(const Settings& settings, const std::string& key, const Installed& record);

// Removes the key's record when it is not `record` (an older version's); saves nothing otherwise.
// Run before new bytes replace the key's file, so that the registry never describes a file that
// is no longer there.
Result<Done> forgetOtherInstalled(const Settings& settings, const std::string& key, const Installed& record);

// The registry entries whose file exists as a regular file (not through a symbolic link).
InstalledMap listInstalled(const Settings& settings);

// ---- Downloads ------------------------------------------------------------------------------

// The keys being downloaded right now (a process-wide state).
struct ActiveDownloads {
    std::set<std::string> keys;
};

// The only key that may be served from the copy of the model shipped with the program.
inline constexpr std::string_view kModelKey = "whisper/ggml-small.bin";

struct Progress {
    std::uint64_t downloaded = 0;
    std::uint64_t total = 0;
};

struct DownloadJob {
    const Settings& settings;
    HttpProfile profile;
    ProcessState<ActiveDownloads>& active;
    // Where the shipped model copy would be (it may not exist); asked only for the model's key,
    // and may give an empty path.
    std::function<std::filesystem::path()> builtInModel;
    std::function<void(const Progress&)> onProgress;
};

// True when `url` is a path under "/api/resources/", also once percent-escapes are decoded and
// dot segments resolved.
bool isResourceAddress(std::string_view url);

// The checks of a download that need no disk and no network, in their order: "invalid_url",
// "invalid_key", "disk: …" (no data directory), "state_locked", "download_active". Lets a caller
// refuse a call at once, before it waits for a thread to run the download on.
Result<Done> checkDownload(ProcessState<ActiveDownloads>& active, const Settings& settings, const std::string& key,
                           const CatalogEntry& entry);

// Downloads `key` as described by `entry` into the resources directory, resuming from its
// partial file, verifying length and SHA-256, then registers it. Errors: "invalid_url",
// "invalid_key", "disk: …", "state_locked", "download_active", "network: …", "resource_corrupt".
Result<Done> downloadResource(const DownloadJob& job, const std::string& key, const CatalogEntry& entry);

// ---- Commands -------------------------------------------------------------------------------

// Called after the speech model's key was installed, so the next transcription uses the new file.
using ModelInstalledHook = std::function<void(HostContext&)>;

// resources_catalog, resources_installed, download_resource, read_resource.
CommandTable commands(ModelInstalledHook onModelInstalled);

}  // namespace talvino::resources
