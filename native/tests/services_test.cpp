/*
 * Drives the shell's plugin services through the same dispatcher the page uses. It covers
 * save-dialog option decoding, writes allowed only for paths granted by allowWrite, the thread
 * each command runs on, the wording of disk errors, the opener's address filter and the command
 * namespace. The fixture registers ShellServices' command table with a Dispatcher over a
 * HostContext whose page discards everything. Each instance works in a temporary directory named
 * after the process id and removes it afterwards.
 */
#include "platform/services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "bridge/dispatcher.h"
#include "cmd/call_and_wait.h"
#include "platform/opener.h"

namespace talvino::platform {
namespace {

namespace fs = std::filesystem;

TEST(SaveDialogOptions, DecodesNameAndFilters) {
    auto request = saveDialogRequest(nlohmann::json::parse(R"({
        "title": "Exporter la liste",
        "defaultPath": "/home/lea/Documents/mes-mots.csv",
        "filters": [{"name": "CSV", "extensions": ["csv", "txt"]}]
    })"));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->title, "Exporter la liste");
    // Only the last component of defaultPath is kept as defaultName; the directory part is
    // dropped.
    EXPECT_EQ(request->defaultName, "mes-mots.csv");
    ASSERT_EQ(request->filters.size(), 1u);
    EXPECT_EQ(request->filters[0].name, "CSV");
    EXPECT_EQ(request->filters[0].extensions, (std::vector<std::string>{"csv", "txt"}));

    // An empty options object is valid and yields an empty name and no filters.
    auto empty = saveDialogRequest(nlohmann::json::object());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->defaultName, "");
    EXPECT_TRUE(empty->filters.empty());
}

TEST(SaveDialogOptions, MalformedOptionsAreRefused) {
    // Each text has one field of the wrong type, or a filter without an extensions array of
    // strings, and the whole request is refused rather than the bad field being skipped.
    for (const char* text : {R"({"defaultPath": 3})", R"({"filters": {"name": "CSV"}})",
                             R"({"filters": [{"name": "CSV"}]})", R"({"filters": [{"name": "CSV", "extensions": [1]}]})",
                             R"({"title": ["x"]})"})
        EXPECT_FALSE(saveDialogRequest(nlohmann::json::parse(text))) << text;
}

class ServicesTest : public ::testing::Test {
protected:
    ServicesTest() { fs::create_directories(dir); }
    ~ServicesTest() override { fs::remove_all(dir); }

    // Serialises args to JSON text, as the page would send them, and waits through callAndWait for
    // the recorded reply or error.
    std::shared_ptr<RecordedAnswer> call(const std::string& name, const nlohmann::json& args) {
        return callAndWait(mainThread, dispatcher, name, args.dump());
    }

    static std::string readText(const fs::path& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The process id keeps this directory apart from those of other test processes.
    fs::path dir = fs::temp_directory_path() / ("talvino-services-" + std::to_string(::getpid()));
    ShellServices services;
    StateRegistry states;
    AsyncRuntime runtime;
    QueueMainThread mainThread;
    struct : PageSink {
        void event(const std::string&, const nlohmann::json&) override {}
        void channelMessage(std::uint64_t, const nlohmann::json&) override {}
    } page;
    // Default Settings suffice here. The states, runtime, main thread and page are declared before
    // the dispatcher, so they outlive it when the members are destroyed in reverse order.
    HostContext host{Settings{}, states, runtime, mainThread, page};
    Dispatcher dispatcher{services.commands(), host};
};

TEST_F(ServicesTest, WritesOnlyWhereTheLearnerChoseToSave) {
    std::string chosen = (dir / "liste.csv").string();
    // Before allowWrite the write is refused with forbidden_path naming the path, and the file is
    // never created.
    auto refused = call("plugin:fs|write_text_file", {{"path", chosen}, {"contents", "fr;en\n"}});
    EXPECT_EQ(refused->error, "forbidden_path: " + chosen + " was not chosen in the save dialog");
    EXPECT_FALSE(fs::exists(chosen));

    services.allowWrite(chosen);
    auto written = call("plugin:fs|write_text_file", {{"path", chosen}, {"contents", "fr;en\nchat;cat\n"}});
    ASSERT_TRUE(written->reply) << written->error;
    EXPECT_EQ(readText(chosen), "fr;en\nchat;cat\n");

    // Saving again replaces the file rather than appending.
    call("plugin:fs|write_text_file", {{"path", chosen}, {"contents", "fr;en\n"}});
    EXPECT_EQ(readText(chosen), "fr;en\n");
}

// Writing a file waits on the disk and the dialog waits on the learner: neither may hold the
// main thread, which keeps the window drawing.
TEST_F(ServicesTest, FileWritingAndTheSaveDialogRunOffTheMainThread) {
    // Only these two commands are checked. Counting them in seen catches either one being absent
    // from the table, which the loop alone would pass silently.
    const std::map<std::string, Runs> expected = {{"plugin:fs|write_text_file", Runs::Blocking}, {"plugin:dialog|save", Runs::Async}};
    std::size_t seen = 0;
    for (const Command& command : services.commands()) {
        auto row = expected.find(command.name);
        if (row == expected.end()) continue;
        ++seen;
        EXPECT_TRUE(command.runs == row->second) << command.name;
    }
    EXPECT_EQ(seen, expected.size());
}

TEST_F(ServicesTest, DiskFailuresCarryTheSystemDescription) {
    // The path is granted but its parent folder does not exist, so the write fails on disk and the
    // error carries the system's own description after the disk prefix.
    std::string chosen = (dir / "absent-folder" / "liste.csv").string();
    services.allowWrite(chosen);
    auto failed = call("plugin:fs|write_text_file", {{"path", chosen}, {"contents", "x"}});
    EXPECT_EQ(failed->error, "disk: No such file or directory");
}

TEST_F(ServicesTest, OpenerRefusesAddressesThatAreNotWebOrMail) {
    // Schemes other than web and mail are refused as invalid_url, including the app's own scheme.
    // The direct checks show that the scheme's case is ignored and that https must be followed by
    // the double slash.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "ssh://host", "talvino://localhost/"}) {
        auto refused = call("plugin:opener|open_url", {{"url", url}});
        EXPECT_EQ(refused->error, "invalid_url") << url;
    }
    EXPECT_TRUE(isExternalAddress("https://talvino.app/notes"));
    EXPECT_TRUE(isExternalAddress("HTTP://talvino.app"));
    EXPECT_TRUE(isExternalAddress("mailto:contact@talvino.app"));
    EXPECT_FALSE(isExternalAddress("https:talvino.app"));
}

TEST_F(ServicesTest, ServicesLiveInTheirOwnNamespace) {
    // rfind at position 0 is a prefix check: every command name must start with plugin:.
    for (const Command& command : services.commands()) EXPECT_EQ(command.name.rfind("plugin:", 0), 0u) << command.name;
    // Giving filters as a string instead of an array fails argument decoding, and the message
    // names both the command and the argument.
    auto refused = call("plugin:dialog|save", {{"options", {{"filters", "csv"}}}});
    EXPECT_EQ(refused->error.rfind("command plugin:dialog|save: invalid argument `options`", 0), 0u) << refused->error;
    EXPECT_EQ(call("plugin:notification|request_permission", nlohmann::json::object())->reply,
              std::optional<Reply>(Reply(Json("granted"))));
}

}  // namespace
}  // namespace talvino::platform
