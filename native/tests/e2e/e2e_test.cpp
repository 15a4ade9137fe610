// Starts the real host under Xvfb with the test page and judges what the page saw through the
// real bridge. The first launch restarts itself once through the process service; then a second
// launch on the same data directory must find what the first stored in the key-value store.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host_run.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace talvino::e2e;

fs::path savePath(const fs::path& dir) { return dir / "exports" / "mes-mots.csv"; }

HostRun runTestPage(const fs::path& home) {
    return runHostUnderXvfb(home, "TALVINO_E2E_SAVE_PATH=" + shellWord(savePath(home).string()), TALVINO_E2E_HOST);
}

class DesktopHost : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new fs::path(fs::temp_directory_path() / ("talvino-e2e-" + std::to_string(::getpid())));
        fs::remove_all(*home_);
        fs::create_directories(savePath(*home_).parent_path());
        first_ = new HostRun(runTestPage(*home_));
        second_ = new HostRun(runTestPage(*home_));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*home_);
        delete first_;
        delete second_;
        delete home_;
    }

    void SetUp() override {
        ASSERT_EQ(first_->status, 0) << first_->err << first_->out;
        ASSERT_FALSE(first_->reports.empty()) << "no report; stderr:\n" << first_->err << "\nstdout:\n" << first_->out;
        ASSERT_TRUE(first_->reports[0].is_object());
        ASSERT_FALSE(first_->reports[0].contains("crashed")) << first_->reports[0].dump(2);
    }

    const json& report() const { return first_->reports[0]; }

    static json resolved(const json& value) { return {{"ok", true}, {"value", value}}; }
    static json rejected(const std::string& error) { return {{"ok", false}, {"error", error}}; }

    static fs::path* home_;
    static HostRun* first_;
    static HostRun* second_;
};

fs::path* DesktopHost::home_ = nullptr;
HostRun* DesktopHost::first_ = nullptr;
HostRun* DesktopHost::second_ = nullptr;

TEST_F(DesktopHost, PageSeesTheHostAndTheCommandResults) {
    EXPECT_EQ(report()["nativeHost"], true);
    EXPECT_EQ(report()["result"], resolved({{"echo", "bonjour, ça va ? привет"}}));
    json together = json::array();
    for (const char* n : {"1", "2", "3"}) together.push_back(resolved({{"echo", n}}));
    EXPECT_EQ(report()["together"], together);
}

TEST_F(DesktopHost, FailuresArriveAsOneErrorString) {
    EXPECT_EQ(report()["error"], rejected("e2e_failed: as asked"));
    EXPECT_EQ(report()["unknown"], rejected("command nope not found"));
    EXPECT_EQ(report()["missingArgument"], rejected("command e2e_echo: missing required argument `text`"));
    EXPECT_EQ(report()["wrongType"], rejected("command e2e_echo: invalid argument `text`: expected a string"));
}

TEST_F(DesktopHost, ChannelMessagesArriveInOrderBeforeTheAnswer) {
    const json& channel = report()["channel"];
    EXPECT_EQ(channel["answer"], resolved("done"));
    json expected = json::array();
    for (int i = 1; i <= 20; ++i) expected.push_back({{"downloaded", i * 100}, {"total", 2000}});
    EXPECT_EQ(channel["messages"], expected);
    EXPECT_EQ(channel["messagesAtAnswer"], 20);
}

TEST_F(DesktopHost, EventsReachListeners) {
    EXPECT_EQ(report()["emitAnswer"], resolved(nullptr));
    json expected = json::array({{{"event", "e2e-event"}, {"payload", json::array({"été", 1, nullptr})}}});
    EXPECT_EQ(report()["events"], expected);
}

TEST_F(DesktopHost, RawBytesArriveIntact) {
    const json& bytes = report()["bytes"];
    EXPECT_EQ(bytes["isBytes"], true);
    json expected = json::array();
    for (int i = 0; i < 256; ++i) expected.push_back(i);
    for (int i = 255; i >= 0; --i) expected.push_back(i);
    EXPECT_EQ(bytes["values"], expected);
}

TEST_F(DesktopHost, ProgramCommandsAndServicesAreRegistered) {
    const json& device = report()["device"];
    ASSERT_EQ(device["ok"], true) << device.dump();
    EXPECT_EQ(device["value"]["platform"], "linux");
    EXPECT_EQ(device["value"]["id"].get<std::string>().size(), 64u);
    EXPECT_EQ(report()["notification"], resolved(true));
    EXPECT_EQ(report()["unchosenWrite"],
              rejected("forbidden_path: /tmp/talvino-e2e.txt was not chosen in the save dialog"));
    EXPECT_FALSE(fs::exists("/tmp/talvino-e2e.txt"));
}

TEST_F(DesktopHost, SaveDialogProposesTheNameAndTheFileIsWrittenWhereChosen) {
    const json& save = report()["saveDialog"];
    EXPECT_EQ(save["dialog"],
              resolved({{"title", "Exporter la liste"}, {"currentName", "mes-mots.csv"}, {"filters", {"CSV"}}, {"modal", true}}));
    EXPECT_EQ(save["saved"], resolved(savePath(*home_).string()));
    EXPECT_EQ(save["written"], resolved(nullptr));
    EXPECT_EQ(readText(savePath(*home_)), "fr;en\nchat;cat\n");
}

TEST_F(DesktopHost, AssetsFallBackToIndexUnderThePolicy) {
    EXPECT_EQ(report()["inlineScriptRan"], false) << "the content security policy did not stop an inline script";
    for (const char* key : {"clientRoute", "missingScript"}) {
        std::string answer = report()[key].get<std::string>();
        EXPECT_EQ(answer.rfind("200 text/html; charset=utf-8", 0), 0u) << key << ": " << answer;
        EXPECT_NE(answer.find("<h1 id=\"marker\">e2e page</h1>"), std::string::npos) << key;
    }
}

TEST_F(DesktopHost, MainWindowHasItsTitleAndSizeAndShowsThePage) {
    EXPECT_EQ(report()["window"],
              resolved({{"title", "Talvino"}, {"width", 1280}, {"height", 820}, {"centerPixel", "#1e7f4f"}}));
    EXPECT_EQ(report()["viewport"], json({{"width", 1280}, {"height", 820}}));
}

TEST_F(DesktopHost, TheWindowStopsShrinkingAtItsMinimumSize) {
    EXPECT_EQ(report()["shrunk"], resolved({{"title", "Talvino"}, {"width", 1000}, {"height", 680}, {"centerPixel", "#1e7f4f"}}));
}

TEST_F(DesktopHost, RestartStartsAFreshProcessThatKeepsTheStore) {
    ASSERT_EQ(first_->reports.size(), 2u) << "the page did not load again after the restart\n" << first_->err;
    const json& afterRestart = first_->reports[1];
    ASSERT_TRUE(report()["storedNow"].is_string());
    EXPECT_EQ(afterRestart["storedAtStart"], report()["storedNow"]);
    ASSERT_EQ(afterRestart["instance"]["ok"], true) << afterRestart.dump();
    EXPECT_NE(afterRestart["instance"], report()["instance"]) << "the page reloaded in the same process";
}

TEST_F(DesktopHost, KeyValueStoreSurvivesClosingAndStartingAgain) {
    ASSERT_EQ(second_->status, 0) << second_->err;
    ASSERT_EQ(second_->reports.size(), 1u) << second_->err;
    EXPECT_EQ(second_->reports[0]["storedAtStart"], report()["storedNow"]);
}

TEST(DesktopHostStart, WithoutADisplayItFailsWithOneLineAndNoWindow) {
    fs::path home = fs::temp_directory_path() / ("talvino-nodisplay-" + std::to_string(::getpid()));
    fs::create_directories(home);
    HostRun run = runCommand(home, "-u DISPLAY -u WAYLAND_DISPLAY " + isolatedHome(home), shellWord(TALVINO_HOST));
    fs::remove_all(home);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.err.rfind("erreur au lancement de Talvino: ", 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

// The real host transcribes a spoken sentence (the recording replayed in place of the
// microphone, on a generated model of the "tiny" size, so that recognition takes seconds) while
// the page reads a 64 MiB resource and samples the main window's frame clock.
TEST(DesktopHostResponsive, TheWindowDrawsAndAnswersDuringATranscription) {
    fs::path home = fs::temp_directory_path() / ("talvino-e2e-responsive-" + std::to_string(::getpid()));
    fs::remove_all(home);
    const fs::path resources = home / "data" / "app.talvino.desktop" / "resources";
    fs::create_directories(resources / "whisper");
    fs::create_directories(resources / "big");
    ASSERT_EQ(std::system(("'" TALVINO_WHISPER_TEST_MODEL_TOOL "' " + shellWord((resources / "whisper" / "ggml-small.bin").string()) +
                           " 384 6 4").c_str()),
              0);
    {
        std::ofstream big(resources / "big" / "file.bin", std::ios::binary);
        std::string block(1 << 20, 'x');
        for (int i = 0; i < 64; ++i) big << block;
    }
    const fs::path wav = home / "speech.wav";
    const std::string speech = "espeak-ng -v fr -w " + shellWord((home / "raw.wav").string()) +
                               " 'Bonjour à tous, nous apprenons les jours de la semaine.' && sox " +
                               shellWord((home / "raw.wav").string()) + " " + shellWord(wav.string()) + " pad 0 8";
    ASSERT_EQ(std::system(speech.c_str()), 0);

    HostRun run = runHostUnderXvfb(home, "TALVINO_E2E_MODE=responsive TALVINO_AUDIO_FILE=" + shellWord(wav.string()),
                                   TALVINO_E2E_HOST);
    fs::remove_all(home);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.reports.size(), 1u) << run.err;
    const json& report = run.reports[0];
    ASSERT_FALSE(report.contains("crashed")) << report.dump(2);
    EXPECT_EQ(report["started"]["ok"], true) << report.dump(2);
    ASSERT_EQ(report["transcribed"]["ok"], true) << report.dump(2);
    EXPECT_TRUE(report["transcribed"]["value"].is_string());
    EXPECT_EQ(report["read"], json({{"ok", true}, {"value", 64 << 20}}));

    // Answers of the main thread that arrived while the transcription was still running, and the
    // frames the window drew meanwhile.
    const json& samples = report["samples"];
    ASSERT_GE(samples.size(), 3u) << "the main thread did not answer during the transcription\n" << report.dump(2);
    for (const json& sample : samples) ASSERT_EQ(sample["ok"], true) << sample.dump();
    const auto first = samples.front()["value"]["frame"].get<std::int64_t>();
    const auto last = samples.back()["value"]["frame"].get<std::int64_t>();
    EXPECT_GT(last - first, 5) << "the window did not redraw during the transcription\n" << samples.dump();
    EXPECT_TRUE(samples.back()["readDone"].get<bool>()) << "the large read did not finish before the transcription";
}

}  // namespace
