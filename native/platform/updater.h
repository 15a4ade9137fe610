#pragma once
// The shell's updater service, for systems other than macOS (where the program's own installer
// does the work):
//   plugin:updater|check                 ()          -> null, or {version, body, rawJson, installable}
//   plugin:updater|download_and_install  {version}   -> null; the application then restarts into it
//
// The check asks the update feed (the compiled-in template with "{{target}}", "{{arch}}" and
// "{{current_version}}" filled in). Only a self-contained copy replaces itself: a directory
// holding the executable and the marker file ".talvino-self-contained", in a folder we may
// write to. Its update file is a signed ".tar.zst" of that directory, verified like the macOS
// disk image, unpacked beside it and swapped in by a script once this process has ended, which
// then starts the new copy. A copy installed by the system's package manager never tries.
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/command.h"

namespace talvino::platform {

inline constexpr const char* kUpdaterTarget = "linux";
inline constexpr const char* kUpdaterArch = "x86_64";
inline constexpr const char* kSelfContainedMarker = ".talvino-self-contained";

// $1 the pid to wait for, $2 the unpacked new copy, $3 the installed copy, $4 the update file.
inline constexpr std::string_view kSelfContainedScript =
    "while kill -0 \"$1\" 2>/dev/null; do sleep 0.3; done\n"
    "if mv \"$3\" \"$3.ancienne\"; then\n"
    "  if mv \"$2\" \"$3\"; then rm -rf \"$3.ancienne\"; else mv \"$3.ancienne\" \"$3\"; fi\n"
    "fi\n"
    "rm -rf \"$2\" \"$4\"\n"
    "exec \"$3/talvino\"";

// The feed address for this system.
std::string feedAddress(const std::string& endpointTemplate, const std::string& target, const std::string& arch,
                        const std::string& currentVersion);

// The self-contained directory the executable runs from, when it can replace itself.
std::optional<std::filesystem::path> selfContainedDir(const std::filesystem::path& executable);

// True once an update's replacement script waits for this process: a restart must then only end
// the process, and the script starts the new copy.
bool replacementPending();

class Updater {
public:
    // `executable` and `pid` are the running program's; tests give others.
    Updater(std::filesystem::path executable, long pid) : executable_(std::move(executable)), pid_(pid) {}

    // check and download_and_install, in that order.
    CommandTable commands();

    // The check itself: nothing when the feed has no newer version.
    Result<std::optional<nlohmann::json>> check(HostContext& host);
    Result<Done> downloadAndInstall(HostContext& host, const std::string& version);

private:
    std::filesystem::path executable_;
    long pid_;
    std::mutex mutex_;
    std::optional<nlohmann::json> found_;  // the last feed reply with a newer version
};

}  // namespace talvino::platform
