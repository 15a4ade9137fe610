#pragma once
// Per-user locations of the program. Linux follows the XDG base directories; the macOS layout
// (~/Library/Application Support/<identifier>) is kept here as portable code so it can be tested.
#include <filesystem>
#include <string>

namespace talvino::platform {

// The per-user application data directory for this application identifier (not created here);
// empty when the user's home directory is unknown.
std::filesystem::path appDataDir(const std::string& appIdentifier);

// Rules behind appDataDir, exposed for tests: XDG_DATA_HOME when absolute, else HOME/.local/share,
// else the account's home directory (from the password database) + /.local/share; empty when
// none of them is an absolute path. There is deliberately no shared fallback such as /tmp: another
// user could plant files or symbolic links there before the program writes.
std::filesystem::path xdgDataHome(const char* xdgDataHomeEnv, const char* homeEnv, const char* passwdHome);
std::filesystem::path macAppSupportDir(const std::filesystem::path& home, const std::string& appIdentifier);

// Makes `dir` (and missing parents) exist and keeps it private to the user (mode 0700): the web
// view's storage under it holds the account's session. An existing directory of ours is narrowed
// to 0700; a symbolic link in its place is refused. Returns an error text, or empty on success.
std::string keepDirectoryPrivate(const std::filesystem::path& dir);

// The system's directory for temporary files.
std::filesystem::path tempDir();

// The running executable's own path; empty when the system cannot tell.
std::filesystem::path executablePath();

// The folder of files shipped with the program (the bundle's Resources folder on macOS): on Linux
// the directory holding the executable. Empty when unknown.
std::filesystem::path bundledResourcesDir();

}  // namespace talvino::platform
