// The in-place installer against a server on loopback, with stand-in hdiutil, ditto and open
// programs first on the search path: the whole path runs, the replacement script included.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <sstream>
#include <thread>

#include "mac_update/installer.h"
#include "tests/mac_update/signing.h"
#include "tests/resources/loopback_server.h"

namespace talvino::mac_update {
namespace {

namespace fs = std::filesystem;
using namespace talvino::testing;

constexpr const char* kRefused = "Signature de la mise à jour invalide : fichier refusé";

// Serves one body of `length` bytes to every request, streamed in pieces (it is never held in
// memory), with or without a Content-Length header.
class StreamingServer {
public:
    StreamingServer(std::uint64_t length, bool announce) : length_(length), announce_(announce) {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0)
            throw std::runtime_error("cannot listen");
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { serve(); });
    }
    ~StreamingServer() {
        ::shutdown(listener_, SHUT_RDWR);
        ::close(listener_);
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void serve() {
        int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        char request[4096];
        (void)::recv(fd, request, sizeof request, 0);
        std::string head = "HTTP/1.1 200 OK\r\n";
        if (announce_) head += "Content-Length: " + std::to_string(length_) + "\r\n";
        head += "Connection: close\r\n\r\n";
        bool ok = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head.size());
        std::string piece(64 * 1024, 'z');
        for (std::uint64_t sent = 0; ok && sent < length_;) {
            std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(piece.size(), length_ - sent));
            ssize_t written = ::send(fd, piece.data(), n, MSG_NOSIGNAL);
            ok = written > 0;
            if (ok) sent += static_cast<std::uint64_t>(written);
        }
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
    }

    std::uint64_t length_;
    bool announce_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A short-lived process for the replacement script to wait for, standing in for the application.
class Stand_in_process {
public:
    Stand_in_process() {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~Stand_in_process() { end(); }
    long pid() const { return pid_; }
    void end() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// A tar archive, the stand-in hdiutil's idea of a disk image, holding the given files.
std::string archiveOf(const fs::path& scratch, const std::map<std::string, std::string>& files) {
    fs::remove_all(scratch);
    for (const auto& [name, content] : files) spit(scratch / "content" / name, content);
    fs::create_directories(scratch / "content");
    run("tar -cf '" + (scratch / "image.tar").string() + "' -C '" + (scratch / "content").string() + "' .");
    return slurp(scratch / "image.tar");
}

class Installer : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(app / "Contents" / "MacOS");
        spit(app / "Contents" / "MacOS" / "Talvino", "2.3.4");
        fs::create_directories(temp);
        savedPath = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
        ::setenv("PATH", (std::string(TALVINO_FAKE_TOOLS) + ":" + savedPath).c_str(), 1);
        ::setenv("TALVINO_FAKE_LOG", log.c_str(), 1);
        ::unsetenv("TALVINO_FAKE_DITTO_FAIL");
    }
    void TearDown() override {
        ::setenv("PATH", savedPath.c_str(), 1);
        ::unsetenv("TALVINO_FAKE_LOG");
        ::unsetenv("TALVINO_FAKE_DITTO_FAIL");
    }

    InstallerEnv env(const std::string& serverBase) {
        return InstallerEnv{
            serverBase,
            keys.publicKeyBase64(),
            resources::HttpProfile{"Talvino/2.3.4"},
            app / "Contents" / "MacOS" / "Talvino",
            temp,
            waitedFor.pid(),
            [this](const std::string& name, const nlohmann::json& payload) {
                std::lock_guard<std::mutex> lock(mutex);
                events.push_back({name, payload});
            },
            [this] { ++exitDelays; },
            &errors,
        };
    }

    Result<std::string> installFrom(LoopbackServer& server, const std::string& signature, const std::string& version = "2.4.0") {
        return installMacUpdate(env(server.base()), server.base() + "/api/apps/talvino/releases/Talvino_2.4.0.dmg",
                                signature, version);
    }

    // The stand-in tools' calls, one per line, arguments separated by tabs.
    std::vector<std::string> toolCalls() {
        std::vector<std::string> calls;
        std::istringstream in(slurp(log));
        for (std::string line; std::getline(in, line);) calls.push_back(line);
        return calls;
    }

    std::vector<nlohmann::json> payloadsOf(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<nlohmann::json> out;
        for (const auto& [event, payload] : events)
            if (event == name) out.push_back(payload);
        return out;
    }

    // Waits (up to ten seconds) for the replacement script to finish: it removes the work
    // directory and then opens the bundle.
    bool waitForScript() {
        for (int i = 0; i < 200; ++i) {
            const std::string text = slurp(log);
            if (text.find("\nopen\t") != std::string::npos && text.back() == '\n') return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    TempDir dir;
    MinisignKeys keys{dir.path() / "keys"};
    fs::path applications = dir.path() / "Applications";
    fs::path app = applications / "Talvino.app";
    fs::path temp = dir.path() / "tmp";
    fs::path workDir = temp / "talvino-update";
    fs::path log = dir.path() / "tools.log";
    std::string savedPath;
    Stand_in_process waitedFor;
    std::mutex mutex;
    std::vector<std::pair<std::string, nlohmann::json>> events;
    int exitDelays = 0;
    std::ostringstream errors;
    std::string image = archiveOf(dir.path() / "image-2.4.0", {{"Talvino.app/Contents/MacOS/Talvino", "2.4.0"},
                                                               {"Talvino.app/Contents/Info.plist", "<plist/>"}});
};

TEST(ReplacementScript, IsTheSixLinesByteForByte) {
    const std::string expected =
        "while kill -0 \"$1\" 2>/dev/null; do sleep 0.3; done\n"
        "if mv \"$3\" \"$3.ancienne\"; then\n"
        "  if mv \"$2\" \"$3\"; then rm -rf \"$3.ancienne\"; else mv \"$3.ancienne\" \"$3\"; fi\n"
        "fi\n"
        "rm -rf \"$2\" \"$4\"\n"
        "open \"$3\"";
    EXPECT_EQ(kReplacementScript.size(), 188u);
    EXPECT_EQ(std::string(kReplacementScript), expected);
}

TEST(UpdateAddress, OnlyUnderThePublisherServerBase) {
    struct Case {
        const char* base;
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://api.example.org", "https://api.example.org/api/apps/talvino/releases/T.dmg", true},
        {"https://api.example.org/", "https://api.example.org/x.dmg", true},
        {"https://api.example.org", "http://api.example.org/x.dmg", false},        // plain HTTP
        {"https://api.example.org", "https://api.example.org.evil.net/x.dmg", false},
        {"https://api.example.org", "https://api.example.org:8443/x.dmg", false},
        {"https://api.example.org", "https://api.example.org", false},
        {"https://api.example.org", "https://other.example.org/x.dmg", false},
        {"", "/x.dmg", false},
    };
    for (const Case& c : cases) EXPECT_EQ(updateAddressAllowed(c.base, c.url), c.allowed) << c.base << " " << c.url;
}

TEST(DiskImageName, AVersionNeverLeadsOutOfTheWorkDirectory) {
    EXPECT_EQ(diskImageName("2.4.0"), "Talvino_2.4.0.dmg");
    for (const std::string& version :
         std::vector<std::string>{"../../../etc/x", "..", "a/b", "..\\x", std::string("1\0/2", 4)}) {
        const std::string name = diskImageName(version);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find('\0'), std::string::npos) << name;
        EXPECT_EQ(fs::path(name).filename().string(), name);
    }
}

TEST_F(Installer, ErrorTableRowByRow) {
    const std::string signature = base64(keys.sign(image));
    MinisignKeys other(dir.path() / "other");
    std::string short1023 = image.substr(0, 1023);

    struct Case {
        const char* name;
        HttpReply reply;
        std::string signature;
        std::string publicKey;  // empty: the test key
        const char* error;
    } cases[] = {
        {"404", HttpReply{404, "absent"}, signature, "", "Le serveur a répondu 404"},
        {"503", HttpReply{503, "busy"}, signature, "", "Le serveur a répondu 503"},
        {"body cut", [&] { HttpReply r{200, image}; r.cutAfter = 5000; return r; }(), signature, "", "Téléchargement interrompu"},
        {"1023 bytes", HttpReply{200, short1023}, base64(keys.sign(short1023)), "", "Le fichier reçu est incomplet"},
        {"1024 bytes pass the length test", HttpReply{200, image.substr(0, 1024)}, signature, "", kRefused},
        {"bad key", HttpReply{200, image}, signature, "bm90IGEga2V5", "Clé publique invalide"},
        {"unreadable signature", HttpReply{200, image}, "!!", "", "Signature illisible"},
        {"signature of another key", HttpReply{200, image}, base64(other.sign(image)), "", kRefused},
        {"legacy signature", HttpReply{200, image}, base64(keys.sign(image, true)), "", kRefused},
        {"tampered file", HttpReply{200, image.substr(0, image.size() - 1) + "\x01"}, signature, "", kRefused},
    };
    for (const Case& c : cases) {
        LoopbackServer server([&](const HttpRequest&) { return c.reply; });
        InstallerEnv e = env(server.base());
        if (!c.publicKey.empty()) e.publicKey = c.publicKey;
        auto answer = installMacUpdate(e, server.base() + "/api/apps/talvino/releases/Talvino_2.4.0.dmg", c.signature, "2.4.0");
        ASSERT_FALSE(answer.ok()) << c.name << " answered " << answer.value();
        EXPECT_EQ(answer.error(), c.error) << c.name;
        EXPECT_EQ(server.requests().size(), 1u) << c.name;
        // Nothing was changed on disk: no work directory, no staging bundle, the old version.
        EXPECT_FALSE(fs::exists(workDir)) << c.name;
        EXPECT_FALSE(fs::exists(applications / ".Talvino-mise-a-jour.app")) << c.name;
        EXPECT_EQ(slurp(app / "Contents/MacOS/Talvino"), "2.3.4") << c.name;
    }
    EXPECT_TRUE(toolCalls().empty());
    EXPECT_EQ(exitDelays, 0);
    EXPECT_TRUE(payloadsOf("update-installing").empty());
}

TEST_F(Installer, WrongAddressAndNoConnection) {
    LoopbackServer server([](const HttpRequest&) { return HttpReply{200, "x"}; });
    for (const std::string& url : std::vector<std::string>{"http://127.0.0.2:" + std::to_string(server.port()) + "/x.dmg",
                                  "https://127.0.0.1:" + std::to_string(server.port()) + "/x.dmg",
                                  server.base() + "x.dmg"}) {
        auto answer = installMacUpdate(env(server.base()), url, "", "2.4.0");
        ASSERT_FALSE(answer.ok()) << url;
        EXPECT_EQ(answer.error(), "Adresse de mise à jour inattendue") << url;
    }
    EXPECT_TRUE(server.requests().empty());

    // A port where nothing listens any more.
    std::string closedBase;
    {
        LoopbackServer gone([](const HttpRequest&) { return HttpReply{}; });
        closedBase = gone.base();
    }
    auto answer = installMacUpdate(env(closedBase), closedBase + "/x.dmg", "", "2.4.0");
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), "Pas de connexion à Internet");
}

TEST_F(Installer, MoreThan300MiBAnnouncedAndSentIsRefused) {
    StreamingServer server(kMaxUpdateBytes + 1, true);
    auto answer = installMacUpdate(env(server.base()), server.base() + "/big.dmg", "", "2.4.0");
    ASSERT_FALSE(answer.ok());
    EXPECT_EQ(answer.error(), "Fichier de mise à jour trop gros");
    EXPECT_FALSE(fs::exists(workDir));
}

TEST_F(Installer, ProgressEveryQuarterMebibyteAndAtTheEnd) {
    for (bool announce : {true, false}) {
        events.clear();
        const std::uint64_t length = 3 * kProgressStep + 1000;
        StreamingServer server(length, announce);
        auto answer = installMacUpdate(env(server.base()), server.base() + "/u.dmg", "", "2.4.0");
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error(), "Signature illisible");
        std::vector<nlohmann::json> progress = payloadsOf("update-progress");
        ASSERT_GE(progress.size(), 2u);
        const std::uint64_t total = announce ? length : 0;
        std::uint64_t previous = 0;
        for (std::size_t i = 0; i + 1 < progress.size(); ++i) {
            const std::uint64_t got = progress[i][0].get<std::uint64_t>();
            EXPECT_GT(got - previous, kProgressStep) << "event " << i;
            EXPECT_EQ(progress[i][1].get<std::uint64_t>(), total);
            previous = got;
        }
        EXPECT_LE(progress.size(), 4u);  // never more than one per 256 KiB, plus the last
        EXPECT_EQ(progress.back(), nlohmann::json::array({length, total}));
    }
}

TEST_F(Installer, ACopyThatCannotReplaceItselfAnswersOpenedWithoutARequest) {
    LoopbackServer server([](const HttpRequest&) { return HttpReply{200, "x"}; });
    const fs::path translocated = dir.path() / "private/var/folders/AppTranslocation/1234/d/Talvino.app";
    fs::create_directories(translocated / "Contents/MacOS");
    fs::create_directories(dir.path() / "bin");
    struct Case {
        const char* name;
        fs::path executable;
    } cases[] = {
        {"not inside a bundle", dir.path() / "bin/talvino"},
        {"translocated", translocated / "Contents/MacOS/Talvino"},
        {"folder where nothing can be created", "/proc/Talvino.app/Contents/MacOS/Talvino"},
        {"folder that does not exist", dir.path() / "nowhere/Talvino.app/Contents/MacOS/Talvino"},
        {"no executable path", fs::path()},
    };
    for (const Case& c : cases) {
        InstallerEnv e = env(server.base());
        e.executable = c.executable;
        auto answer = installMacUpdate(e, server.base() + "/u.dmg", "", "2.4.0");
        ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error();
        EXPECT_EQ(answer.value(), "opened") << c.name;
    }
    if (::geteuid() != 0) {  // permissions do not stop the superuser
        fs::permissions(applications, fs::perms::owner_read | fs::perms::owner_exec);
        auto answer = installMacUpdate(env(server.base()), server.base() + "/u.dmg", "", "2.4.0");
        fs::permissions(applications, fs::perms::owner_all);
        ASSERT_TRUE(answer.ok());
        EXPECT_EQ(answer.value(), "opened");
    }
    EXPECT_TRUE(server.requests().empty());
    // The write test leaves nothing behind.
    for (const auto& entry : fs::directory_iterator(applications)) EXPECT_EQ(entry.path().filename(), "Talvino.app");
}

TEST_F(Installer, InstallsSwapsAndOpensTheNewVersion) {
    LoopbackServer server([this](const HttpRequest&) { return HttpReply{200, image}; });
    auto answer = installFrom(server, base64(keys.sign(image)));
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer.value(), "restarting");
    EXPECT_EQ(exitDelays, 1);
    EXPECT_EQ(payloadsOf("update-installing"), std::vector<nlohmann::json>{"2.4.0"});
    EXPECT_EQ(errors.str(), "");

    // Until the application has ended, the script waits and nothing is swapped.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(slurp(app / "Contents/MacOS/Talvino"), "2.3.4");
    EXPECT_TRUE(fs::exists(applications / ".Talvino-mise-a-jour.app/Contents/MacOS/Talvino"));

    waitedFor.end();
    ASSERT_TRUE(waitForScript());
    const fs::path volume = workDir / "volume";
    const fs::path dmg = workDir / "Talvino_2.4.0.dmg";
    const std::string staging = (applications / ".Talvino-mise-a-jour.app").string();
    EXPECT_EQ(toolCalls(), (std::vector<std::string>{
                               "hdiutil\tattach\t-nobrowse\t-readonly\t-noautoopen\t-noverify\t-mountpoint\t" +
                                   volume.string() + "\t" + dmg.string(),
                               "ditto\t" + (volume / "Talvino.app").string() + "\t" + staging,
                               "hdiutil\tdetach\t" + volume.string() + "\t-force",
                               "open\t" + app.string() + "\t2.4.0",
                           }));
    EXPECT_EQ(slurp(app / "Contents/MacOS/Talvino"), "2.4.0");
    EXPECT_EQ(slurp(app / "Contents/Info.plist"), "<plist/>");
    EXPECT_FALSE(fs::exists(applications / "Talvino.app.ancienne"));
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(workDir));
}

TEST_F(Installer, AFailedSwapKeepsTheOldVersionAndReopensIt) {
    LoopbackServer server([this](const HttpRequest&) { return HttpReply{200, image}; });
    auto answer = installFrom(server, base64(keys.sign(image)));
    ASSERT_TRUE(answer.ok()) << answer.error();
    // The staging bundle disappears before the swap: the second rename fails.
    fs::remove_all(applications / ".Talvino-mise-a-jour.app");
    waitedFor.end();
    ASSERT_TRUE(waitForScript());
    EXPECT_EQ(slurp(app / "Contents/MacOS/Talvino"), "2.3.4");
    EXPECT_FALSE(fs::exists(applications / "Talvino.app.ancienne"));
    EXPECT_EQ(toolCalls().back(), "open\t" + app.string() + "\t2.3.4");
}

TEST_F(Installer, InstallFailuresAnswerOpenedDetachAndSayWhyOnStandardError) {
    const std::string noApp = archiveOf(dir.path() / "image-empty", {{"LISEZMOI.txt", std::string(3000, 'l')}});
    struct Case {
        const char* name;
        std::string image;
        const char* dittoFailure;
        std::string line;
        bool attached;
    } cases[] = {
        {"no .app in the image", noApp, nullptr, "Mise à jour Mac : Talvino.app introuvable dans le .dmg\n", true},
        {"copy fails", image, "ditto: Permission denied", "Mise à jour Mac : Copie de la nouvelle version : ditto: Permission denied\n", true},
        {"image not recognised", std::string(4096, 'q'), nullptr,
         "Mise à jour Mac : Ouverture du .dmg : hdiutil: attach failed - image not recognized\n", false},
    };
    for (const Case& c : cases) {
        fs::remove(log);
        errors.str("");
        if (c.dittoFailure) ::setenv("TALVINO_FAKE_DITTO_FAIL", c.dittoFailure, 1);
        else ::unsetenv("TALVINO_FAKE_DITTO_FAIL");
        const std::string served = c.image;
        LoopbackServer server([served](const HttpRequest&) { return HttpReply{200, served}; });
        auto answer = installFrom(server, base64(keys.sign(served)));
        ASSERT_TRUE(answer.ok()) << c.name << ": " << answer.error();
        EXPECT_EQ(answer.value(), "opened") << c.name;
        EXPECT_EQ(errors.str(), c.line) << c.name;
        std::vector<std::string> calls = toolCalls();
        ASSERT_FALSE(calls.empty()) << c.name;
        EXPECT_TRUE(calls.back().starts_with("hdiutil\tdetach\t")) << c.name;
        EXPECT_TRUE(fs::is_empty(workDir / "volume")) << c.name;
        EXPECT_EQ(slurp(app / "Contents/MacOS/Talvino"), "2.3.4") << c.name;
    }
    EXPECT_EQ(exitDelays, 0);
}

TEST_F(Installer, AVersionWithSlashesStaysInTheWorkDirectory) {
    LoopbackServer server([this](const HttpRequest&) { return HttpReply{200, image}; });
    auto answer = installFrom(server, base64(keys.sign(image)), "../../../escaped");
    ASSERT_TRUE(answer.ok()) << answer.error();
    EXPECT_EQ(answer.value(), "restarting");
    const std::string attach = toolCalls().front();
    const std::string imagePath = attach.substr(attach.rfind('\t') + 1);
    EXPECT_EQ(fs::path(imagePath).parent_path(), workDir);
    EXPECT_FALSE(fs::exists(dir.path() / "escaped.dmg"));
    EXPECT_FALSE(fs::exists(temp.parent_path().parent_path() / "escaped.dmg"));
}

}  // namespace
}  // namespace talvino::mac_update
