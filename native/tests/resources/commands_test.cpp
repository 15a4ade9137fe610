// The four commands through the bridge's dispatcher, with the program's own registrations.
#include <gtest/gtest.h>

#include "bridge/dispatcher.h"
#include "cmd/call_and_wait.h"
#include "host/program.h"
#include "resources/resources.h"
#include "tests/resources/fixture.h"
#include "tests/resources/loopback_server.h"
#include "tests/support/recording_page.h"

namespace talvino::resources {
namespace {

using namespace talvino::testing;

class ResourceCommands : public ::testing::Test {
protected:
    ResourceCommands() { registerStates(states); }

    std::shared_ptr<RecordedAnswer> call(const std::string& name, const std::string& args) {
        return callAndWait(mainThread, dispatcher, name, args);
    }

    std::string entryJson() const {
        return nlohmann::json{{"version", 2}, {"size", content.size()}, {"sha256", sha256Hex(content)},
                              {"url", "/api/resources/voices/fr.json"}}
            .dump();
    }

    TempDataHome home;
    std::string content = patternBytes(1500000, 6);
    LoopbackServer server{[this](const HttpRequest& r) {
        if (r.path == "/api/apps/talvino/resources")
            return HttpReply{200, R"({"resources": {"voices/fr.json": )" + entryJson() + "}}"};
        return fileReply(content, r);
    }};
    StateRegistry states;
    AsyncRuntime runtime;
    QueueMainThread mainThread;
    RecordingPage page;
    HostContext host{testSettings(server.base()), states, runtime, mainThread, page};
    Dispatcher dispatcher{programCommands(), host};
};

TEST_F(ResourceCommands, CatalogueDownloadInstalledAndReadTogether) {
    auto catalog = call("resources_catalog", "{}");
    ASSERT_TRUE(catalog->reply) << catalog->error;
    auto entry = std::get<Json>(*catalog->reply).at("voices/fr.json");
    EXPECT_EQ(entry.at("minAppVersion"), nullptr);
    EXPECT_EQ(entry.at("version"), 2);
    std::vector<std::string> fields;
    for (auto& [name, value] : entry.items()) fields.push_back(name);
    EXPECT_EQ(fields, (std::vector<std::string>{"version", "size", "sha256", "url", "minAppVersion"}));

    auto downloaded = call("download_resource",
                           R"({"key": "voices/fr.json", "onProgress": {"__channel": 5}, "entry": )" + entry.dump() + "}");
    ASSERT_TRUE(downloaded->reply) << downloaded->error;
    EXPECT_EQ(std::get<Json>(*downloaded->reply), nullptr);
    ASSERT_GE(page.lines.size(), 2u);
    EXPECT_EQ(page.lines.front(), (nlohmann::json{{"channel", 5}, {"message", {{"downloaded", 0}, {"total", content.size()}}}}));
    EXPECT_EQ(page.lines.back()["message"]["downloaded"], content.size());

    auto installed = call("resources_installed", "{}");
    ASSERT_TRUE(installed->reply);
    EXPECT_EQ(std::get<Json>(*installed->reply),
              (Json{{"voices/fr.json", {{"version", 2}, {"sha256", sha256Hex(content)}}}}));

    auto read = call("read_resource", R"({"key": "voices/fr.json"})");
    ASSERT_TRUE(read->reply) << read->error;
    EXPECT_EQ(std::get<Bytes>(*read->reply), Bytes(content.begin(), content.end()));
}

TEST_F(ResourceCommands, ErrorsReachThePageAsTheirCodes) {
    EXPECT_EQ(call("read_resource", R"({"key": "voices/fr.json"})")->error, "not_installed");
    EXPECT_EQ(call("read_resource", R"({"key": "../x"})")->error, "invalid_key");
    EXPECT_EQ(call("resources_installed", "{}")->reply, Reply(Json::object()));
    auto badUrl = nlohmann::json::parse(entryJson());
    badUrl["url"] = server.base() + "/api/resources/voices/fr.json";
    EXPECT_EQ(call("download_resource",
                   R"({"key": "voices/fr.json", "onProgress": {"__channel": 1}, "entry": )" + badUrl.dump() + "}")
                  ->error,
              "invalid_url");
    EXPECT_EQ(call("download_resource", R"({"key": "a/../b", "onProgress": {"__channel": 1}, "entry": )" + entryJson() + "}")->error,
              "invalid_key");
}

TEST_F(ResourceCommands, MalformedCallsAreRejectedByTheBridge) {
    const std::string entry = entryJson();
    const std::string calls[] = {
        R"({"key": "voices/fr.json", "entry": )" + entry + "}",  // no channel
        R"({"key": "voices/fr.json", "onProgress": {"__channel": 1}})",
        R"({"key": "voices/fr.json", "onProgress": {"__channel": 1}, "entry": {"version": -1, "size": 1, "sha256": "x", "url": "/api/resources/x"}})",
        R"({"key": "voices/fr.json", "onProgress": {"__channel": 1}, "entry": {"version": 1, "size": 1.5, "sha256": "x", "url": "/api/resources/x"}})",
        R"({"key": "voices/fr.json", "onProgress": {"__channel": 1}, "entry": {"version": 1, "size": 1, "url": "/api/resources/x"}})",
        R"({"key": 3, "onProgress": {"__channel": 1}, "entry": )" + entry + "}",
    };
    for (const std::string& args : calls) {
        auto answer = call("download_resource", args);
        EXPECT_FALSE(answer->reply) << args;
        EXPECT_EQ(answer->error.rfind("command download_resource: ", 0), 0u) << answer->error;
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(call("read_resource", "{}")->reply);
}

TEST_F(ResourceCommands, InstallingTheSpeechModelRunsTheModelHookAfterRegistration) {
    std::vector<std::string> hookSaw;
    Dispatcher withHook{commands([&](HostContext& h) {
                            for (const auto& [key, record] : listInstalled(h.settings)) hookSaw.push_back(key);
                        }),
                        host};
    auto run = [&](const std::string& key) {
        std::string args = R"({"key": ")" + key + R"(", "onProgress": {"__channel": 2}, "entry": )" + entryJson() + "}";
        return callAndWait(mainThread, withHook, "download_resource", args);
    };
    ASSERT_TRUE(run("voices/fr.json")->reply);
    EXPECT_TRUE(hookSaw.empty());
    ASSERT_TRUE(run("whisper/ggml-small.bin")->reply);
    EXPECT_EQ(hookSaw, (std::vector<std::string>{"voices/fr.json", "whisper/ggml-small.bin"}));
}

}  // namespace
}  // namespace talvino::resources
