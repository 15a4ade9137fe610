// The installed registry stays true to the files on disk when a save fails half-way through an
// update, and keeps every record when several processes update it at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "resources/resources.h"
#include "tests/resources/fixture.h"
#include "tests/resources/loopback_server.h"

namespace talvino::resources {
namespace {

using namespace talvino::testing;
namespace fs = std::filesystem;

TEST(RegistryConsistency, ANewVersionNeverLeavesTheOldRecordDescribingTheNewFile) {
    TempDataHome home;
    const std::string v1 = patternBytes(50000, 1);
    const std::string v2 = patternBytes(60000, 2);
    std::string served = v1;
    LoopbackServer server{[&](const HttpRequest& r) { return fileReply(served, r); }};
    Settings settings = testSettings(server.base());
    ProcessState<ActiveDownloads> active;
    DownloadJob job{settings, httpProfile(settings), active, [] { return fs::path(); }, [](const Progress&) {}};
    const CatalogEntry first{1, v1.size(), sha256Hex(v1), "/api/resources/voices/fr.bin", std::nullopt};
    const CatalogEntry second{2, v2.size(), sha256Hex(v2), "/api/resources/voices/fr.bin", std::nullopt};
    const fs::path file = home.resources() / "voices" / "fr.bin";
    ASSERT_TRUE(downloadResource(job, "voices/fr.bin", first));

    // The registry cannot be replaced while the new version arrives (as when the program stops
    // between installing the file and registering it).
    served = v2;
    fs::create_directories(home.resources() / "installed.json.tmp");
    auto blocked = downloadResource(job, "voices/fr.bin", second);
    ASSERT_FALSE(blocked);
    EXPECT_EQ(blocked.error().rfind("disk: ", 0), 0u) << blocked.error();
    InstalledMap installed = loadInstalled(settings);
    if (installed.count("voices/fr.bin")) {
        EXPECT_EQ(installed.at("voices/fr.bin").sha256, sha256Hex(readFile(file)));
    }
    EXPECT_TRUE(asText(readResource(settings, "voices/fr.bin").value()) == v1) << "the old version is gone";

    // Once the registry can be written again, the verified bytes are installed without a request.
    fs::remove(home.resources() / "installed.json.tmp");
    const std::size_t requests = server.requests().size();
    ASSERT_TRUE(downloadResource(job, "voices/fr.bin", second));
    EXPECT_EQ(server.requests().size(), requests);
    EXPECT_TRUE(readFile(file) == v2) << "the new version is not installed";
    EXPECT_EQ(loadInstalled(settings).at("voices/fr.bin"), (Installed{2, second.sha256}));
}

TEST(RegistryConsistency, UpdatesFromSeveralProcessesAtOnceAreAllKept) {
    TempDataHome home;
    const Settings settings = testSettings();
    constexpr int kProcesses = 6;
    constexpr int kKeysEach = 25;
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go;
            (void)::read(start[0], &go, 1);  // all begin together, when the parent closes the pipe
            bool ok = true;
            for (int k = 0; k < kKeysEach; ++k) {
                const std::string key = "p" + std::to_string(p) + "/k" + std::to_string(k) + ".bin";
                ok = registerInstalled(settings, key, Installed{static_cast<std::uint32_t>(k), sha256Hex(key)}) && ok;
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a registry update failed in another process";
    }
    const InstalledMap installed = loadInstalled(settings);
    EXPECT_EQ(installed.size(), static_cast<std::size_t>(kProcesses * kKeysEach));
    for (const auto& [key, record] : installed) EXPECT_EQ(record.sha256, sha256Hex(key)) << key;
}

}  // namespace
}  // namespace talvino::resources
