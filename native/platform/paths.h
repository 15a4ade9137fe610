#pragma once
// Per-user locations of the program. Linux follows the XDG base directories; the macOS layout
// (~/Library/Application Support/<identifier>) is kept here as portable code so it can be tested.
#include <filesystem>
#include <string>

namespace talvino::platform {

// The per-user application data directory for this application identifier (not created here).
std::filesystem::path appDataDir(const std::string& appIdentifier);

// Rules behind appDataDir, exposed for tests: XDG_DATA_HOME when absolute, else HOME/.local/share.
std::filesystem::path xdgDataHome(const char* xdgDataHomeEnv, const char* homeEnv);
std::filesystem::path macAppSupportDir(const std::filesystem::path& home, const std::string& appIdentifier);

// The system's directory for temporary files.
std::filesystem::path tempDir();

// The running executable's own path.
std::filesystem::path executablePath();

// The folder of files shipped with the program (the bundle's Resources folder on macOS): on Linux
// the directory holding the executable.
std::filesystem::path bundledResourcesDir();

}  // namespace talvino::platform
