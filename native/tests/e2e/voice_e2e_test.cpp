// A French voice pack built by the voice-pack tool from the real "bases" theme, offered by the
// reference server, then downloaded and played in the real window by the interface's own
// resource client and voice player. The expected bytes and clip are worked out here from the
// files on disk, independently of the interface's code.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>

#include "host_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace talvino::e2e;

const fs::path sourceDir = TALVINO_SOURCE_DIR;

std::string hex(const unsigned char* bytes, std::size_t size) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string sha1Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha1(), nullptr);
    return hex(digest, size);
}

// The French cells of the word rows of a theme file.
std::vector<std::string> frenchWords(const fs::path& theme) {
    std::vector<std::string> words;
    std::istringstream lines(readText(theme));
    bool inWords = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("[", 0) == 0) inWords = line.rfind("[words]", 0) == 0;
        if (!inWords || line.find('|') == std::string::npos) continue;
        std::string rest = line.substr(line.find('|') + 1);
        std::string cell = rest.substr(0, rest.find('|'));
        words.push_back(cell.substr(cell.find_first_not_of(' '), cell.find_last_not_of(' ') - cell.find_first_not_of(' ') + 1));
    }
    return words;
}

// The reference server on a port of its own, its log in a file.
class ServerProcess {
public:
    ServerProcess(const fs::path& data, const fs::path& log) {
        pid_ = fork();
        if (pid_ == 0) {
            std::freopen(log.c_str(), "w", stderr);
            execl(TALVINO_SERVER, TALVINO_SERVER, "--listen", "127.0.0.1:0", "--data", data.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const std::regex listening("listening on 127\\.0\\.0\\.1:(\\d+)");
        for (int tries = 0; tries < 200 && base_.empty(); ++tries) {
            std::smatch match;
            std::string text = readText(log);
            if (std::regex_search(text, match, listening)) base_ = "http://127.0.0.1:" + match[1].str();
            else std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    ~ServerProcess() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    const std::string& base() const { return base_; }

private:
    pid_t pid_ = -1;
    std::string base_;
};

class VoiceInTheHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = fs::temp_directory_path() / ("talvino-voice-e2e-" + std::to_string(::getpid()));
        fs::remove_all(home_);
        fs::create_directories(home_ / "themes");
        fs::copy_file(sourceDir / "ui/content/themes/bases.txt", home_ / "themes/bases.txt");
        std::string build = "python3 " + shellWord((sourceDir / "tools/voicepack/voicepack.py").string()) + " --themes " +
                            shellWord((home_ / "themes").string()) + " --clips " + shellWord((home_ / "clips").string()) +
                            " --data " + shellWord(serverData().string()) + " --langs fr --genders f >" +
                            shellWord((home_ / "voicepack.log").string()) + " 2>&1";
        packBuilt_ = std::system(build.c_str()) == 0;
        if (!packBuilt_) return;
        ServerProcess server(serverData(), home_ / "server.log");
        serverBase_ = server.base();
        if (serverBase_.empty()) return;
        run_ = runHostUnderXvfb(home_, "TALVINO_E2E_SERVER=" + shellWord(serverBase_), TALVINO_VOICE_E2E_HOST);
    }
    static void TearDownTestSuite() { fs::remove_all(home_); }

    void SetUp() override {
        ASSERT_TRUE(packBuilt_) << readText(home_ / "voicepack.log");
        ASSERT_FALSE(serverBase_.empty()) << readText(home_ / "server.log");
        ASSERT_EQ(run_.status, 0) << run_.err << run_.out;
        ASSERT_EQ(run_.reports.size(), 1u) << "stderr:\n" << run_.err << "\nstdout:\n" << run_.out;
        ASSERT_FALSE(report().contains("crashed")) << report().dump(2) << "\n" << run_.out;
    }

    static fs::path serverData() { return home_ / "server-data"; }
    static std::string packFile(const std::string& name) { return readText(serverData() / "resources/voices" / name); }
    static const json& report() { return run_.reports[0]; }

    static fs::path home_;
    static bool packBuilt_;
    static std::string serverBase_;
    static HostRun run_;
};

fs::path VoiceInTheHost::home_;
bool VoiceInTheHost::packBuilt_ = false;
std::string VoiceInTheHost::serverBase_;
HostRun VoiceInTheHost::run_;

TEST_F(VoiceInTheHost, EnsureDownloadsThePackWithProgressAndReadReturnsItsBytes) {
    const std::string index = packFile("fr.json"), data = packFile("fr.bin");
    EXPECT_EQ(report()["languages"], json({{"native", "en"}, {"target", "fr"}}));
    EXPECT_EQ(report()["offered"]["index"]["size"], index.size());
    EXPECT_EQ(report()["offered"]["data"]["size"], data.size());
    EXPECT_EQ(report()["installedBefore"], false);
    EXPECT_EQ(report()["ensured"], true) << report()["errors"];
    EXPECT_EQ(report()["errors"], json::object());
    EXPECT_EQ(report()["revisionRise"], 2) << "one rise per downloaded file";
    EXPECT_EQ(report()["percent"], 100);

    const json& progress = report()["progress"];
    ASSERT_FALSE(progress.empty());
    std::uint64_t before = 0;
    for (const json& message : progress) {
        EXPECT_EQ(message["total"], data.size()) << message;
        EXPECT_GE(message["downloaded"].get<std::uint64_t>(), before) << progress;
        before = message["downloaded"].get<std::uint64_t>();
    }
    EXPECT_EQ(progress.back()["downloaded"], data.size()) << progress;

    EXPECT_EQ(report()["read"], json({{"index", {{"size", index.size()}, {"sha1", sha1Hex(index)}}},
                                      {"data", {{"size", data.size()}, {"sha1", sha1Hex(data)}}}}));
}

TEST_F(VoiceInTheHost, AClipDecodesAsAudio) {
    const json& decoded = report()["decoded"];
    ASSERT_EQ(decoded["ok"], true) << decoded;
    EXPECT_GT(decoded["duration"].is_number() ? decoded["duration"].get<double>() : 0, 0.2) << decoded;
    EXPECT_GE(decoded["channels"].get<int>(), 1);
}

TEST_F(VoiceInTheHost, SpeakingAWordOfBasesPlaysItsRecordedClipNotTheSystemVoice) {
    const std::string word = report()["word"];
    std::vector<std::string> bases = frenchWords(sourceDir / "ui/content/themes/bases.txt");
    ASSERT_NE(std::find(bases.begin(), bases.end(), word), bases.end()) << word << " is not a French word of bases";

    // The clip the pack holds for the word, found from the files on disk.
    const std::string key = sha1Hex("fr|" + word).substr(0, 12);
    const json range = json::parse(packFile("fr.json"))[key];
    ASSERT_TRUE(range.is_array()) << "the pack has no clip for " << word;
    const std::string clip = packFile("fr.bin").substr(range[0].get<std::size_t>(), range[1].get<std::size_t>());

    EXPECT_EQ(report()["wordUtterances"], json::array()) << "the word went to the system voice";
    ASSERT_EQ(report()["wordClips"].size(), 1u) << report()["wordClips"];
    const json& played = report()["wordClips"][0];
    EXPECT_EQ(played["size"], clip.size());
    EXPECT_EQ(played["sha1"], sha1Hex(clip)) << "another clip than the word's was played";
    EXPECT_EQ(played["events"], json({"playing", "ended"})) << played << "\n" << run_.out;
    // Played through at its own speed, not cut short: at least half the clip's length passed
    // between the start and the end (a slow machine only makes it longer).
    const json& decoded = report()["decoded"];
    ASSERT_TRUE(decoded["duration"].is_number()) << decoded;
    EXPECT_GE(played["playedMs"].get<double>(), 500 * decoded["duration"].get<double>()) << played;
    EXPECT_EQ(report()["packMissing"], false);
}

TEST_F(VoiceInTheHost, ATextWithoutClipGoesToTheSystemVoice) {
    EXPECT_EQ(report()["absentClips"], json::array());
    EXPECT_EQ(report()["absentUtterances"], json({"une phrase absente du paquet"}));
}

}  // namespace
