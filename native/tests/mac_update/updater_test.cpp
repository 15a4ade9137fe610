// The updater service of other systems: the feed check, and a self-contained copy replacing
// itself with a signed .tar.zst, the swap script included, against a server on loopback.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "platform/updater.h"
#include "tests/mac_update/signing.h"
#include "tests/resources/loopback_server.h"

namespace talvino::platform {
namespace {

namespace fs = std::filesystem;
using namespace talvino::testing;

// Runs each posted task at once on the calling thread, so work posted to the main thread finishes
// before post returns.
struct ImmediateMainThread : MainThread {
    void post(std::function<void()> fn) override { fn(); }
};

// The mutex guards `events` against concurrent senders; channel messages are ignored because no
// test reads them.
struct RecordingPage : PageSink {
    std::mutex mutex;
    std::vector<std::pair<std::string, nlohmann::json>> events;
    void event(const std::string& name, const nlohmann::json& payload) override {
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back({name, payload});
    }
    void channelMessage(std::uint64_t, const nlohmann::json&) override {}
};

// A self-contained copy: the marker and an executable that, when started, notes its version.
void makeCopy(const fs::path& dir, const std::string& version, const fs::path& startedLog) {
    fs::create_directories(dir);
    spit(dir / kSelfContainedMarker, "");
    // The script appends its version to the shared log, so the log shows which copy was started
    // after the swap, and how many times.
    spit(dir / "talvino", "#!/bin/sh\necho " + version + " >>'" + startedLog.string() + "'\n");
    fs::permissions(dir / "talvino", fs::perms::owner_all);
    // share/VERSION is what the tests read to tell which copy sits in the installed folder.
    spit(dir / "share/VERSION", version);
}

// SetUp builds the installed 2.3.4 copy and a signed 2.4.0 archive, points the settings at the
// loopback server and forks a child standing in for the running application; the updater is given
// that child's pid, and the swap happens only after it ends.
class Updater_ : public ::testing::Test {
protected:
    void SetUp() override {
        makeCopy(installed, "2.3.4", started);
        makeCopy(dir.path() / "new/content", "2.4.0", started);
        // Incompressible data, so that the update file is the size of a real one's beginnings.
        std::string data(8192, '\0');
        randombytes_buf(data.data(), data.size());
        spit(dir.path() / "new/content/share/data.bin", data);
        // The archive is packed from "." inside the new copy, so its entries are relative to the
        // copy's folder.
        run("tar --zstd -cf '" + (dir.path() / "new/Talvino_2.4.0_x86_64.tar.zst").string() + "' -C '" +
            (dir.path() / "new/content").string() + "' .");
        archive = slurp(dir.path() / "new/Talvino_2.4.0_x86_64.tar.zst");
        // The feed's signature is the Base64 of the whole .minisig text, not of the raw signature.
        signature = base64(keys.sign(archive));
        settings.productName = "Talvino";
        settings.version = "2.3.4";
        settings.serverBase = server.base();
        // feedAddress fills the placeholders from system, architecture and current version; serve
        // answers only linux/x86_64/2.3.4, so any other filling gets a 404.
        settings.updateEndpoint = server.base() + "/api/apps/talvino/update/{{target}}/{{arch}}/{{current_version}}";
        settings.updatePublicKey = keys.publicKeyBase64();
        // The child only waits for a signal; it plays the application process whose end the swap
        // waits for.
        pid = ::fork();
        if (pid == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    void TearDown() override { endApplication(); }

    // pid is set to -1 after the child is reaped, so TearDown does nothing when a test has already
    // ended the application.
    void endApplication() {
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }

    HttpReply serve(const HttpRequest& request) {
        if (request.path == "/api/apps/talvino/update/linux/x86_64/2.3.4") {
            // A 204 with an empty body is the server's way of saying there is no update.
            if (!feedOffered) return HttpReply{204, ""};
            nlohmann::json feed = {{"version", "2.4.0"},
                                   {"notes", "## Ajouté\n- Le jeu des verbes"},
                                   {"platforms",
                                    {{"linux-x86_64", {{"url", server.base() + "/api/apps/talvino/releases/u.tar.zst"},
                                                       {"signature", signature}}}}}};
            return HttpReply{200, feed.dump()};
        }
        // A test may set `served` to send other bytes while the feed still carries the original
        // archive's signature.
        if (request.path == "/api/apps/talvino/releases/u.tar.zst") return HttpReply{200, served.empty() ? archive : served};
        return HttpReply{404, ""};
    }

    TempDir dir;
    MinisignKeys keys{dir.path() / "keys"};
    fs::path installed = dir.path() / "lib/talvino";
    fs::path started = dir.path() / "started.log";
    std::string archive, signature, served;
    bool feedOffered = true;
    // Declared after the fields serve() reads, so they are built before the server and destroyed
    // after it.
    LoopbackServer server{[this](const HttpRequest& request) { return serve(request); }};
    Settings settings;
    StateRegistry states;
    AsyncRuntime runtime;
    ImmediateMainThread mainThread;
    RecordingPage page;
    HostContext host{settings, states, runtime, mainThread, page};
    // Stays -1 until SetUp forks, so endApplication does nothing when no child exists.
    pid_t pid = -1;
};

TEST(FeedAddress, FillsThePlaceholders) {
    EXPECT_EQ(feedAddress("https://a.example/api/apps/talvino/update/{{target}}/{{arch}}/{{current_version}}", "linux",
                          "x86_64", "2.3.4"),
              "https://a.example/api/apps/talvino/update/linux/x86_64/2.3.4");
}

TEST_F(Updater_, ChecksTheFeedForThisSystem) {
    Updater updater(installed / "talvino", pid);
    host.settings = settings;
    feedOffered = false;
    // With feedOffered false the server answers 204, which check reports as success with no
    // update.
    auto none = updater.check(host);
    ASSERT_TRUE(none.ok()) << none.error();
    EXPECT_FALSE(none.value().has_value());

    feedOffered = true;
    auto found = updater.check(host);
    ASSERT_TRUE(found.ok()) << found.error();
    ASSERT_TRUE(found.value().has_value());
    const nlohmann::json& update = *found.value();
    EXPECT_EQ(update["version"], "2.4.0");
    EXPECT_EQ(update["body"], "## Ajouté\n- Le jeu des verbes");
    EXPECT_EQ(update["rawJson"]["platforms"]["linux-x86_64"]["signature"], signature);
    // installable is true because installed/talvino sits beside the self-contained marker.
    EXPECT_EQ(update["installable"], true);

    // A copy that is not self-contained (no marker) is left to the package manager.
    Updater packaged(dir.path() / "new/talvino-elsewhere", pid);
    // The executable exists but has no marker beside it, so the check still reports the update as
    // not installable and the install is refused with the package-manager sentence.
    spit(dir.path() / "new/talvino-elsewhere", "");
    auto again = packaged.check(host);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ((*again.value())["installable"], false);
    auto refused = packaged.downloadAndInstall(host, "2.4.0");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Cette copie de Talvino est mise à jour par le gestionnaire de paquets du système");
}

TEST_F(Updater_, ASelfContainedCopyReplacesItselfAndStartsTheNewVersion) {
    host.settings = settings;
    Updater updater(installed / "talvino", pid);
    ASSERT_TRUE(updater.check(host).ok());
    auto installedNow = updater.downloadAndInstall(host, "2.4.0");
    ASSERT_TRUE(installedNow.ok()) << installedNow.error();
    // The download is verified and the swap is armed, but nothing on disk changes until the
    // application process ends.
    EXPECT_TRUE(replacementPending());

    // Nothing is swapped while the application runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_EQ(slurp(installed / "share/VERSION"), "2.3.4");

    endApplication();
    // Polls the started log up to 200 times 50 ms, 10 seconds in all, for the swapped-in copy to
    // start.
    for (int i = 0; i < 200 && slurp(started).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(slurp(started), "2.4.0\n");
    EXPECT_EQ(slurp(installed / "share/VERSION"), "2.4.0");
    std::vector<std::string> left;
    // Only the installed folder may remain beside it once the swap is done.
    for (const auto& entry : fs::directory_iterator(installed.parent_path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"talvino"});  // no old copy, staging or update file left

    bool installing = false;
    // The page must have been told, with the version as payload, that 2.4.0 was being installed.
    for (const auto& [name, payload] : page.events) installing = installing || (name == "update-installing" && payload == "2.4.0");
    EXPECT_TRUE(installing);
}

TEST_F(Updater_, ATamperedUpdateChangesNothing) {
    host.settings = settings;
    served = archive;
    // XOR with 0x20 changes one bit of the middle byte of the download, so the signature check
    // must fail.
    served[served.size() / 2] ^= 0x20;
    Updater updater(installed / "talvino", pid);
    ASSERT_TRUE(updater.check(host).ok());
    auto refused = updater.downloadAndInstall(host, "2.4.0");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Signature de la mise à jour invalide : fichier refusé");
    // A refused download leaves the installed copy and its folder's parent exactly as they were.
    EXPECT_EQ(slurp(installed / "share/VERSION"), "2.3.4");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(installed.parent_path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"talvino"});
}

TEST_F(Updater_, OnlyTheVersionTheCheckFoundIsInstalled) {
    host.settings = settings;
    Updater updater(installed / "talvino", pid);
    // Installing without a check first is refused.
    auto unchecked = updater.downloadAndInstall(host, "2.4.0");
    ASSERT_FALSE(unchecked.ok());
    ASSERT_TRUE(updater.check(host).ok());
    // After a check, only the version it found, 2.4.0, may be installed; any other is refused and
    // the copy stays at 2.3.4.
    auto other = updater.downloadAndInstall(host, "9.9.9");
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(slurp(installed / "share/VERSION"), "2.3.4");
}

}  // namespace
}  // namespace talvino::platform
