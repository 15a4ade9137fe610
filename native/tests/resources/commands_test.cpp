// The four commands through the bridge's dispatcher, with the program's own registrations.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>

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

// Builds a full host around a loopback server that serves a one-entry catalogue and the content
// file, with the program's commands in a Dispatcher. The members are declared in the order they
// depend on each other: content and entryJson before the server's handler is used, and the server
// before host reads server.base().
class ResourceCommands : public ::testing::Test {
protected:
    // The constructor body runs after every member exists, so the program's states are registered
    // before any call reaches the dispatcher.
    ResourceCommands() { registerStates(states); }

    std::shared_ptr<RecordedAnswer> call(const std::string& name, const std::string& args) {
        // Calls a command by name with JSON text arguments; the returned RecordedAnswer holds
        // either a reply or an error.
        return callAndWait(mainThread, dispatcher, name, args);
    }

    // The entry's size and digest come from content itself, and its url is a path on the server,
    // not a full address.
    std::string entryJson() const {
        return nlohmann::json{{"version", 2}, {"size", content.size()}, {"sha256", sha256Hex(content)},
                              {"url", "/api/resources/voices/fr.json"}}
            .dump();
    }

    TempDataHome home;
    // 1500000 generated bytes; the progress checks expect a first message with 0 downloaded and a
    // last one with all of them.
    std::string content = patternBytes(1500000, 6);
    // Answers the catalogue at its fixed path and the content file at any other path.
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
    // Uses programCommands(), the same table the program itself registers.
    Dispatcher dispatcher{programCommands(), host};
};

TEST_F(ResourceCommands, CatalogueDownloadInstalledAndReadTogether) {
    auto catalog = call("resources_catalog", "{}");
    ASSERT_TRUE(catalog->reply) << catalog->error;
    auto entry = std::get<Json>(*catalog->reply).at("voices/fr.json");
    // The server's entry has no minAppVersion, so the reply carries it as null rather than leaving
    // it out.
    EXPECT_EQ(entry.at("minAppVersion"), nullptr);
    EXPECT_EQ(entry.at("version"), 2);
    std::vector<std::string> fields;
    for (auto& [name, value] : entry.items()) fields.push_back(name);
    // The expected order is not alphabetical, so this also checks that the reply keeps its fields
    // in the order shown.
    EXPECT_EQ(fields, (std::vector<std::string>{"version", "size", "sha256", "url", "minAppVersion"}));

    auto downloaded = call("download_resource",
                           R"({"key": "voices/fr.json", "onProgress": {"__channel": 5}, "entry": )" + entry.dump() + "}");
    ASSERT_TRUE(downloaded->reply) << downloaded->error;
    // A finished download replies with JSON null.
    EXPECT_EQ(std::get<Json>(*downloaded->reply), nullptr);
    ASSERT_GE(page.lines.size(), 2u);
    EXPECT_EQ(page.lines.front(), (nlohmann::json{{"channel", 5}, {"message", {{"downloaded", 0}, {"total", content.size()}}}}));
    EXPECT_EQ(page.lines.back()["message"]["downloaded"], content.size());

    auto installed = call("resources_installed", "{}");
    ASSERT_TRUE(installed->reply);
    // The installed list gives a version and a digest for each key, without the size or url.
    EXPECT_EQ(std::get<Json>(*installed->reply),
              (Json{{"voices/fr.json", {{"version", 2}, {"sha256", sha256Hex(content)}}}}));

    auto read = call("read_resource", R"({"key": "voices/fr.json"})");
    ASSERT_TRUE(read->reply) << read->error;
    // read_resource replies with bytes, which must equal the content that was served.
    EXPECT_EQ(asText(replyBytes(*read->reply)), content);
}

TEST_F(ResourceCommands, ErrorsReachThePageAsTheirCodes) {
    EXPECT_EQ(call("read_resource", R"({"key": "voices/fr.json"})")->error, "not_installed");
    EXPECT_EQ(call("read_resource", R"({"key": "../x"})")->error, "invalid_key");
    // With nothing installed the reply is an empty object, not null or an error.
    EXPECT_EQ(call("resources_installed", "{}")->reply, Reply(Json::object()));
    auto badUrl = nlohmann::json::parse(entryJson());
    // The same file given by an absolute URL on the same server is refused as invalid_url.
    badUrl["url"] = server.base() + "/api/resources/voices/fr.json";
    EXPECT_EQ(call("download_resource",
                   R"({"key": "voices/fr.json", "onProgress": {"__channel": 1}, "entry": )" + badUrl.dump() + "}")
                  ->error,
              "invalid_url");
    // A ".." segment in the middle of a key is refused just as a leading one is.
    EXPECT_EQ(call("download_resource", R"({"key": "a/../b", "onProgress": {"__channel": 1}, "entry": )" + entryJson() + "}")->error,
              "invalid_key");
}

TEST_F(ResourceCommands, MalformedCallsAreRejectedByTheBridge) {
    const std::string entry = entryJson();
    // In order: no channel, no entry, a negative version, a fractional size, no sha256, and a key
    // that is not a string.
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
        // These failures carry the bridge's "command download_resource: " prefix rather than a
        // resource error code.
        EXPECT_EQ(answer->error.rfind("command download_resource: ", 0), 0u) << answer->error;
    }
    // None of them reached the server, so these arguments are rejected before any request is made.
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(call("read_resource", "{}")->reply);
}

TEST_F(ResourceCommands, InstallingTheSpeechModelRunsTheModelHookAfterRegistration) {
    std::vector<std::string> hookSaw;
    // commands() takes a model hook; this one records the installed keys it sees each time it
    // runs.
    Dispatcher withHook{commands([&](HostContext& h) {
                            for (const auto& [key, record] : listInstalled(h.settings)) hookSaw.push_back(key);
                        }),
                        host};
    auto run = [&](const std::string& key) {
        std::string args = R"({"key": ")" + key + R"(", "onProgress": {"__channel": 2}, "entry": )" + entryJson() + "}";
        return callAndWait(mainThread, withHook, "download_resource", args);
    };
    ASSERT_TRUE(run("voices/fr.json")->reply);
    // An ordinary resource does not run the hook.
    EXPECT_TRUE(hookSaw.empty());
    ASSERT_TRUE(run("whisper/ggml-small.bin")->reply);
    // The hook ran exactly once, after whisper/ggml-small.bin was registered, and saw both
    // installed keys.
    EXPECT_EQ(hookSaw, (std::vector<std::string>{"voices/fr.json", "whisper/ggml-small.bin"}));
}

}  // namespace
}  // namespace talvino::resources

namespace talvino::resources {
namespace {

using namespace talvino::testing;

// Four downloads whose bodies the server holds back: a fifth call and the catalogue must still be
// answered while they wait.
TEST_F(ResourceCommands, StalledDownloadsNeitherDelayAFifthCallNorTheCatalogue) {
    // Every response body is held back until this promise is set, either by the test at the end or
    // by the watchdog after 30 s.
    std::promise<void> releasePromise;
    std::shared_future<void> released = releasePromise.get_future().share();
    // True only when the watchdog released the bodies; the test sets the promise itself only while
    // the flag is still false, so it is set once.
    std::atomic<bool> releasedFlag{false};
    std::atomic<int> stalled{0};
    LoopbackServer stalling{[&](const HttpRequest& r) {
        if (r.path == "/api/apps/talvino/resources")
            return HttpReply{200, R"({"resources": {"voices/fr.json": )" + entryJson() + "}}"};
        HttpReply reply = fileReply(content, r);
        // Each body request counts itself as stalled and then blocks until release.
        reply.beforeBody = [&] {
            ++stalled;
            released.wait();
        };
        return reply;
    }};
    // Shares states, runtime, main thread and page with the fixture but talks to the stalling
    // server.
    HostContext stallingHost{testSettings(stalling.base()), states, runtime, mainThread, page};
    Dispatcher calls{programCommands(), stallingHost};
    // Whatever happens, the bodies are let go after a while, so that a fault fails the test
    // instead of hanging it.
    std::thread watchdog([&] {
        if (released.wait_for(std::chrono::seconds(30)) == std::future_status::timeout) {
            releasedFlag = true;
            releasePromise.set_value();
        }
    });

    // Runs what was posted to the main thread so far (the calls themselves).
    auto drainPosted = [this] {
        bool reached = false;
        // The marker is posted after the queued calls, so running until it is reached runs those
        // calls first.
        mainThread.post([&reached] { reached = true; });
        mainThread.runUntil([&reached] { return reached; });
    };

    std::vector<std::shared_ptr<RecordedAnswer>> running;
    for (const char* key : {"a/1.bin", "a/2.bin", "a/3.bin", "a/4.bin"}) {
        auto answer = std::make_shared<RecordedAnswer>();
        std::string args = std::string(R"({"key": ")") + key + R"(", "onProgress": {"__channel": 1}, "entry": )" + entryJson() + "}";
        // args and answer are copied into the task; calls lives until the end of the test.
        mainThread.post([&calls, args, answer] { calls.call("download_resource", args, answer); });
        running.push_back(answer);
    }
    drainPosted();
    // Waits up to 30 s for all four downloads to reach their bodies.
    for (int i = 0; i < 3000 && stalled < 4; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(stalled, 4);

    auto again = callAndWait(mainThread, calls, "download_resource",
                             R"({"key": "a/1.bin", "onProgress": {"__channel": 1}, "entry": )" + entryJson() + "}");
    // a/1.bin is already downloading, so a second download of that key is refused with
    // download_active.
    EXPECT_EQ(again->error, "download_active");
    // If the watchdog had set the flag, this answer would have come only after the bodies were
    // released.
    EXPECT_FALSE(releasedFlag) << "the fifth call waited for the stalled downloads";
    auto catalog = callAndWait(mainThread, calls, "resources_catalog", "{}");
    EXPECT_TRUE(catalog->reply) << catalog->error;
    EXPECT_FALSE(releasedFlag) << "the catalogue waited for the stalled downloads";
    auto fifth = std::make_shared<RecordedAnswer>();
    mainThread.post([&] {
        calls.call("download_resource", R"({"key": "a/5.bin", "onProgress": {"__channel": 1}, "entry": )" + entryJson() + "}",
                   fifth);
    });
    drainPosted();
    for (int i = 0; i < 3000 && stalled < 5; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Shows that four stalled downloads do not keep a fifth key from starting.
    EXPECT_EQ(stalled, 5) << "a fifth key's download did not start while four were stalled";
    EXPECT_FALSE(releasedFlag);

    // Releases the bodies unless the watchdog already did.
    if (!releasedFlag.exchange(true)) releasePromise.set_value();
    watchdog.join();
    running.push_back(fifth);
    // Runs the main thread until all five answers are marked done, since their replies are
    // delivered there.
    mainThread.runUntil([&] {
        return std::all_of(running.begin(), running.end(), [](const auto& a) { return a->done; });
    });
    for (const auto& answer : running) EXPECT_TRUE(answer->reply) << answer->error;
}

}  // namespace
}  // namespace talvino::resources
