/*
 * Tests the platform path helpers. xdgDataHome takes XDG_DATA_HOME, then HOME, then the account's
 * home, skipping empty or relative values, and returns an empty string when none is usable.
 * keepDirectoryPrivate creates a directory or narrows an existing one to mode 0700, and returns a
 * non-empty string for a symlink. macAppSupportDir joins a home and an identifier under
 * Library/Application Support.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

namespace talvino::platform {
namespace {

TEST(Paths, DataHomeFollowsXdgRulesAndNeverFallsBackToASharedDirectory) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* passwdHome;  // the home directory of the user's account entry
        const char* expected;    // "" when the data directory is unknown
    } cases[] = {
        {"/data/xdg", "/home/ana", "/home/ana", "/data/xdg"},
        {nullptr, "/home/ana", "/home/other", "/home/ana/.local/share"},
        {"", "/home/ana", nullptr, "/home/ana/.local/share"},
        {"relative/dir", "/home/ana", nullptr, "/home/ana/.local/share"},
        // Without HOME, the account's home directory.
        {nullptr, nullptr, "/home/ana", "/home/ana/.local/share"},
        {nullptr, "", "/home/ana", "/home/ana/.local/share"},
        {nullptr, "relative", "/home/ana", "/home/ana/.local/share"},
        // Without either, no directory at all: never one that other users can write.
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
        {nullptr, nullptr, "relative", ""},
    };
    // Each failing row prints its three inputs, with unset ones marked, so the failing case can be
    // told apart.
    for (const Case& c : cases)
        EXPECT_EQ(xdgDataHome(c.xdg, c.home, c.passwdHome), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)") << " "
            << (c.passwdHome ? c.passwdHome : "(none)");
}

// lstat reads the link itself rather than its target; if the call fails, the zero-initialised
// struct gives 0, which fails every 0700 check.
mode_t modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(Paths, DataDirectoryIsCreatedPrivateNarrowedWhenOpenAndNeverALink) {
    // The process id in the name keeps parallel runs apart, and remove_all clears anything an
    // earlier run with the same id left behind.
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("talvino-private-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);

    // Neither share nor app exists yet, so the whole chain must be created, and the leaf must end
    // at 0700.
    std::filesystem::path fresh = root / "share" / "app";
    EXPECT_EQ(keepDirectoryPrivate(fresh), "");
    EXPECT_EQ(modeOf(fresh), 0700u);

    std::filesystem::path open = root / "open";
    std::filesystem::create_directories(open);
    // Starts at 0755, so the check below shows an existing open directory being narrowed.
    std::filesystem::permissions(open, std::filesystem::perms::owner_all | std::filesystem::perms::group_read | std::filesystem::perms::others_read |
                                           std::filesystem::perms::group_exec | std::filesystem::perms::others_exec);
    EXPECT_EQ(keepDirectoryPrivate(open), "");
    EXPECT_EQ(modeOf(open), 0700u);

    std::filesystem::path link = root / "link";
    // The link points at a valid private directory, yet the call must still refuse it.
    std::filesystem::create_directory_symlink(fresh, link);
    EXPECT_NE(keepDirectoryPrivate(link), "");

    std::filesystem::remove_all(root);
}

TEST(Paths, MacLayoutUsesApplicationSupport) {
    EXPECT_EQ(macAppSupportDir("/Users/ana", "app.talvino.desktop"),
              "/Users/ana/Library/Application Support/app.talvino.desktop");
}

}  // namespace
}  // namespace talvino::platform
