// Which copies of the program replace themselves on update: a self-contained copy (the layout of
// scripts/install-local) in a folder its user may change, also when started through its launcher;
// never a program installed without the marker (a system package under /usr), nor a copy in a
// place its user cannot change. Root may write anywhere, so when the tests run as root each case
// is judged by a child process that has given up root for the "nobody" user owning the files.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/updater.h"
#include "tests/mac_update/signing.h"

namespace talvino::platform {
namespace {

namespace fs = std::filesystem;
using namespace talvino::testing;

constexpr uid_t kNobody = 65534;

// selfContainedDir(executable) as an unprivileged owner of the files under `top` sees it.
std::optional<fs::path> judgedByOwner(const fs::path& top, const fs::path& executable) {
    if (::geteuid() != 0) return selfContainedDir(executable);
    EXPECT_EQ(::lchown(top.c_str(), kNobody, kNobody), 0);
    for (const auto& entry : fs::recursive_directory_iterator(top)) ::lchown(entry.path().c_str(), kNobody, kNobody);
    int answer[2];
    if (::pipe(answer) != 0) throw std::runtime_error("pipe");
    pid_t child = ::fork();
    if (child == 0) {
        ::close(answer[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
        auto dir = selfContainedDir(executable);
        std::string text = dir ? dir->string() : "";
        ssize_t written = ::write(answer[1], text.data(), text.size());
        ::_exit(written == static_cast<ssize_t>(text.size()) ? 0 : 3);
    }
    ::close(answer[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = ::read(answer[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(answer[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the judging process failed: " << status;
    if (text.empty()) return std::nullopt;
    return fs::path(text);
}

// A copy as install-local lays it out under `root`; returns the launcher.
fs::path installLocal(const fs::path& root) {
    const fs::path copy = root / "lib/talvino";
    spit(copy / "talvino", "#!/bin/sh\n");
    fs::permissions(copy / "talvino", fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    spit(copy / kSelfContainedMarker, "");
    fs::create_directories(root / "bin");
    fs::create_directory_symlink(copy / "talvino", root / "bin/talvino");
    return root / "bin/talvino";
}

TEST(SelfContainedCopy, OnlyACopyItsUserMayChangeReplacesItself) {
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> lay;  // lays the case out; returns the executable
        bool replacesItself;
    };
    const Case cases[] = {
        {"installed by install-local, started through its launcher", installLocal, true},
        {"installed by install-local, started by its own path",
         [](const fs::path& root) {
             installLocal(root);
             return root / "lib/talvino/talvino";
         },
         true},
        {"installed by the system's package manager (no marker)",
         [](const fs::path& root) {
             spit(root / "usr/bin/talvino", "#!/bin/sh\n");
             return root / "usr/bin/talvino";
         },
         false},
        {"in a folder its user cannot change",
         [&](const fs::path& root) {
             fs::path launcher = installLocal(root);
             fs::permissions(root / "lib", readOnly);
             return launcher;
         },
         false},
        {"in a directory of its own that its user cannot change",
         [&](const fs::path& root) {
             fs::path launcher = installLocal(root);
             fs::permissions(root / "lib/talvino", readOnly);
             return launcher;
         },
         false},
        {"with a marker that is not a file",
         [](const fs::path& root) {
             fs::path launcher = installLocal(root);
             fs::remove(root / "lib/talvino" / kSelfContainedMarker);
             fs::create_directory(root / "lib/talvino" / kSelfContainedMarker);
             return launcher;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const fs::path root = dir.path() / "local";
        const fs::path executable = c.lay(root);
        auto judged = judgedByOwner(dir.path(), executable);
        if (c.replacesItself) {
            ASSERT_TRUE(judged.has_value());
            EXPECT_EQ(*judged, fs::canonical(root / "lib/talvino"));
        } else {
            EXPECT_FALSE(judged.has_value()) << *judged;
        }
        // Writable again, so that the directory can be removed.
        for (const auto& entry : fs::recursive_directory_iterator(dir.path()))
            if (entry.is_directory() && !entry.is_symlink()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
    }
}

}  // namespace
}  // namespace talvino::platform
