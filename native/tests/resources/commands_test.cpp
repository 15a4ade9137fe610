// The four commands through the bridge's dispatcher, with the program's own registrations.
#include <gtest/gtest.h>

#include "bridge/dispatcher.h"
#include "cmd/queue_main_thread.h"
#include "host/program.h"
#include "resources/resources.h"
#include "tests/resources/fixture.h"
#include "tests/resources/loopback_server.h"

namespace talvino::resources {
namespace {

using talvino::testing::fileReply;
using talvino::testing::HttpReply;
using talvino::testing::HttpRequest;
using talvino::testing::LoopbackServer;
using talvino::testing::patternBytes;
using talvino::testing::sha256Hex;
using talvino::testing::TempDataHome;
using talvino::testing::testSettings;

struct PageLines : PageSink {
    std::vector<nlohmann::json> messages;
    void event(const std::string&, const nlohmann::json&) override {}
    void channelMessage(std::uint64_t channel, const nlohmann::json& message) override {
        messages.push_back({{"channel", channel}, {"message", message}});
    }
};

struct Answer : Responder {
    bool done = false;
    std::optional<Reply> reply;
    std::string error;
    void resolve(Reply r) override { reply = std::move(r), done = true; }
    void reject(const std::string& e) override { error = e, done = true; }
};

class ResourceCommands : public ::testing::Test {
protected:
    ResourceCommands() { registerStates(states); }

    std::shared_ptr<Answer> call(const std::string& name, const std::string& args) {
        auto answer = std::make_shared<Answer>();
        mainThread.post([&, answer] { dispatcher.call(name, args, answer); });
        mainThread.runUntil([&] { return answer->done; });
        return answer;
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
    PageLines page;
    HostContext host{testSettings(server.base()), states, runtime, mainThread, page};
    Dispatcher dispatcher{programCommands(), host};
};

TEST_F(ResourceCommands, CatalogueDownloadInstalledAndReadTogether) {
    auto catalog = call("resources_catalog", "{}");
    ASSERT_TRUE(catalog->reply) << catalog->error;
    auto entry = std::get<nlohmann::json>(*catalog->reply).at("voices/fr.json");
    EXPECT_EQ(entry.at("minAppVersion"), nullptr);
    EXPECT_EQ(entry.at("version"), 2);

    auto downloaded = call("download_resource",
                           R"({"key": "voices/fr.json", "onProgress": {"__channel": 5}, "entry": )" + entry.dump() + "}");
    ASSERT_TRUE(downloaded->reply) << downloaded->error;
    EXPECT_EQ(std::get<nlohmann::json>(*downloaded->reply), nullptr);
    ASSERT_GE(page.messages.size(), 2u);
    EXPECT_EQ(page.messages.front(), (nlohmann::json{{"channel", 5}, {"message", {{"downloaded", 0}, {"total", content.size()}}}}));
    EXPECT_EQ(page.messages.back()["message"]["downloaded"], content.size());

    auto installed = call("resources_installed", "{}");
    ASSERT_TRUE(installed->reply);
    EXPECT_EQ(std::get<nlohmann::json>(*installed->reply),
              (nlohmann::json{{"voices/fr.json", {{"version", 2}, {"sha256", sha256Hex(content)}}}}));

    auto read = call("read_resource", R"({"key": "voices/fr.json"})");
    ASSERT_TRUE(read->reply) << read->error;
    EXPECT_EQ(std::get<Bytes>(*read->reply), Bytes(content.begin(), content.end()));
}

TEST_F(ResourceCommands, ErrorsReachThePageAsTheirCodes) {
    EXPECT_EQ(call("read_resource", R"({"key": "voices/fr.json"})")->error, "not_installed");
    EXPECT_EQ(call("read_resource", R"({"key": "../x"})")->error, "invalid_key");
    EXPECT_EQ(call("resources_installed", "{}")->reply, Reply(nlohmann::json::object()));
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
        auto answer = std::make_shared<Answer>();
        std::string args = R"({"key": ")" + key + R"(", "onProgress": {"__channel": 2}, "entry": )" + entryJson() + "}";
        mainThread.post([&, answer] { withHook.call("download_resource", args, answer); });
        mainThread.runUntil([&] { return answer->done; });
        return answer;
    };
    ASSERT_TRUE(run("voices/fr.json")->reply);
    EXPECT_TRUE(hookSaw.empty());
    ASSERT_TRUE(run("whisper/ggml-small.bin")->reply);
    EXPECT_EQ(hookSaw, (std::vector<std::string>{"voices/fr.json", "whisper/ggml-small.bin"}));
}

}  // namespace
}  // namespace talvino::resources
