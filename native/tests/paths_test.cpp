#include "platform/paths.h"

#include <gtest/gtest.h>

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
    for (const Case& c : cases)
        EXPECT_EQ(xdgDataHome(c.xdg, c.home, c.passwdHome), c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)") << " "
            << (c.passwdHome ? c.passwdHome : "(none)");
}

TEST(Paths, MacLayoutUsesApplicationSupport) {
    EXPECT_EQ(macAppSupportDir("/Users/ana", "app.talvino.desktop"),
              "/Users/ana/Library/Application Support/app.talvino.desktop");
}

}  // namespace
}  // namespace talvino::platform
