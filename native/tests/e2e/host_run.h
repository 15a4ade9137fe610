#pragma once
// Runs a build of the desktop program under a display of its own and collects what its test
// page reported: one JSON object per page load, through the e2e_report command.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace talvino::e2e {

struct HostRun {
    int status = -1;
    std::string out;
    std::string err;
    std::vector<nlohmann::json> reports;  // one per page load, in order
};

std::string readText(const std::filesystem::path& path);

// A shell word holding the text as it is.
std::string shellWord(const std::string& text);

// Environment assignments that keep a run's data, cache and configuration under `home`.
std::string isolatedHome(const std::filesystem::path& home);

// Runs `program` with `environment` (arguments of env) and the report file in `dir`; a hang is
// ended by `timeout`, so a broken host fails the test instead of blocking the suite.
HostRun runCommand(const std::filesystem::path& dir, const std::string& environment, const std::string& program);

// Runs the program in its own Xvfb display (even when a display exists, so nothing on screen can
// disturb it), with its data under `home`.
HostRun runHostUnderXvfb(const std::filesystem::path& home, const std::string& environment, const std::string& program);

}  // namespace talvino::e2e
