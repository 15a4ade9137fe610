#pragma once
// Installs a new version of the application in place on macOS: downloads the signed disk image
// into memory, verifies it, copies the application out of it next to the running bundle and
// leaves the final swap to a small shell script that runs once this process has ended.
//
// Everything here is portable: the tools (hdiutil, ditto, /bin/sh, open) are run by name from
// the search path, so the whole path runs on any POSIX system with stand-in tools.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/result.h"
#include "resources/resources.h"

namespace talvino::mac_update {

inline constexpr std::uint64_t kMaxUpdateBytes = 314'572'800;  // 300 MiB
inline constexpr std::uint64_t kMinUpdateBytes = 1'024;
inline constexpr std::uint64_t kProgressStep = 262'144;        // 256 KiB

// Run by /bin/sh -c with $0 "talvino-update", $1 the pid to wait for, $2 the staging bundle,
// $3 the application bundle, $4 the work directory.
inline constexpr std::string_view kReplacementScript =
    "while kill -0 \"$1\" 2>/dev/null; do sleep 0.3; done\n"
    "if mv \"$3\" \"$3.ancienne\"; then\n"
    "  if mv \"$2\" \"$3\"; then rm -rf \"$3.ancienne\"; else mv \"$3.ancienne\" \"$3\"; fi\n"
    "fi\n"
    "rm -rf \"$2\" \"$4\"\n"
    "open \"$3\"";

// What one installation needs from its surroundings; the command fills it from the process, tests
// from their fixtures.
struct InstallerEnv {
    std::string serverBase;                    // the publisher's server base
    std::string publicKey;                     // Base64 of the minisign public-key file
    resources::HttpProfile profile;
    std::filesystem::path executable;          // the running executable, as the system gives it
    std::filesystem::path tempDir;             // the user's temporary directory
    long pid = 0;                              // the process the replacement script waits for
    std::function<void(const std::string& name, const nlohmann::json& payload)> emit;
    std::function<void()> startExitDelay;      // quits the application a little later
    std::ostream* errors = nullptr;            // standard error
};

// Where the running copy lives, when it can replace itself.
struct InstallLocation {
    std::filesystem::path bundle;         // ".../Talvino.app"
    std::filesystem::path installFolder;  // its parent
};

// True when `url` begins with the server base followed by "/".
bool updateAddressAllowed(const std::string& serverBase, const std::string& url);

// The bundle of the executable (three levels up), when it ends in ".app", is not a translocated
// copy and its folder exists and takes a new file. Nothing otherwise.
std::optional<InstallLocation> installLocation(const std::filesystem::path& executable, long pid);

// The disk image's file name for a version; a version never leads out of the work directory.
std::string diskImageName(const std::string& version);

// Steps 3 to 6 of the command: the whole file downloaded into memory (progress events on the way)
// and its signature verified; the error is the French sentence.
Result<std::vector<char>> downloadVerified(const InstallerEnv& env, const std::string& url, const std::string& signature);

// Runs a tool found on the search path, input from nothing, output and error captured, and waits
// for it. The failure message is the label, " : " and the tool's standard error.
Result<Done> runTool(const std::string& label, std::vector<std::string> args);

// Starts "/bin/sh -c SCRIPT talvino-update PARAMETERS..." without waiting for it, its standard
// streams connected to nothing, in a session of its own so that it outlives this process.
Result<Done> startScript(std::string_view script, const std::vector<std::string>& parameters);

// The install sub-steps, from the verified bytes to the started replacement script. The error is
// the failure message that goes to standard error.
Result<Done> install(const InstallerEnv& env, const InstallLocation& location, const std::vector<char>& image,
                     const std::string& version);

// The whole command: "restarting" or "opened", or one of the French sentences.
Result<std::string> installMacUpdate(const InstallerEnv& env, const std::string& url, const std::string& signature,
                                     const std::string& version);

}  // namespace talvino::mac_update
