#include "platform/paths.h"

#include <gtest/gtest.h>

namespace talvino::platform {
namespace {

TEST(Paths, DataHomeFollowsXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg"},
        {nullptr, "/home/ana", "/home/ana/.local/share"},
        {"", "/home/ana", "/home/ana/.local/share"},
        {"relative/dir", "/home/ana", "/home/ana/.local/share"},
    };
    for (const Case& c : cases) EXPECT_EQ(xdgDataHome(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
}

TEST(Paths, MacLayoutUsesApplicationSupport) {
    EXPECT_EQ(macAppSupportDir("/Users/ana", "app.talvino.desktop"),
              "/Users/ana/Library/Application Support/app.talvino.desktop");
}

}  // namespace
}  // namespace talvino::platform
