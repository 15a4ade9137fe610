#include "bridge/dispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <stdexcept>
#include <thread>

#include "cmd/call_and_wait.h"
#include "tests/support/recording_page.h"

namespace talvino {
namespace {

using testing::RecordingPage;

struct Counter {
    int value = 0;
};

class DispatcherTest : public ::testing::Test {
protected:
    DispatcherTest() { states.manage<Counter>(); }

    std::shared_ptr<RecordedAnswer> call(Dispatcher& dispatcher, const std::string& name, const std::string& args) {
        return callAndWait(mainThread, dispatcher, name, args);
    }

    CommandTable table() {
        return {
            {"echo", {{"text", ArgType::String}}, Runs::MainThread,
             [this](Call& c) -> Result<Reply> {
                 ran++;
                 return Reply(Json(c.string("text")));
             }},
            {"count", {{"device", ArgType::OptionalString}}, Runs::MainThread,
             [](Call& c) -> Result<Reply> {
                 auto guard = c.host.states.get<Counter>().lock();
                 if (!guard) return fail(guard.error());
                 ++guard.value()->value;
                 if (c.optionalString("device") == std::optional<std::string>("explode"))
                     throw std::runtime_error("device exploded");
                 return Reply(Json(guard.value()->value));
             }},
            {"progress", {{"onProgress", ArgType::Channel}}, Runs::Async,
             [](Call& c) -> Result<Reply> {
                 Channel channel = c.channel("onProgress");
                 for (int i = 1; i <= 50; ++i) channel.send({{"downloaded", i}, {"total", 50}});
                 c.host.emit("update-installing", "9.9.9");
                 return Reply(Bytes{0, 255, 10, 13});
             }},
        };
    }

    StateRegistry states;
    AsyncRuntime runtime;
    QueueMainThread mainThread;
    RecordingPage page;
    HostContext host{Settings{}, states, runtime, mainThread, page};
    std::atomic<int> ran{0};
};

TEST_F(DispatcherTest, BridgeRejectsBeforeAnyCommandCodeRuns) {
    Dispatcher dispatcher(table(), host);
    struct Case {
        const char* name;
        const char* args;
    } cases[] = {
        {"nope", "{}"},
        {"Echo", R"({"text":"x"})"},  // names are case-sensitive
        {"echo", "{}"},
        {"echo", R"({"text":3})"},
        {"echo", "[1]"},
        {"echo", "{broken"},
        {"count", R"({"device":7})"},
        {"progress", "{}"},
        {"progress", R"({"onProgress":{"id":1}})"},
    };
    for (const Case& c : cases) {
        auto answer = call(dispatcher, c.name, c.args);
        EXPECT_FALSE(answer->reply) << c.name << " " << c.args;
        EXPECT_FALSE(answer->error.empty()) << c.name << " " << c.args;
    }
    EXPECT_EQ(ran, 0);
    auto guard = states.get<Counter>().lock();
    EXPECT_EQ(guard.value()->value, 0);
}

TEST_F(DispatcherTest, OptionalStringAcceptsNullMissingAndString) {
    Dispatcher dispatcher(table(), host);
    for (const char* args : {"{}", R"({"device":null})", R"({"device":"USB"})", ""}) {
        auto answer = call(dispatcher, "count", args);
        EXPECT_TRUE(answer->reply) << args << ": " << answer->error;
    }
}

TEST_F(DispatcherTest, AbnormalEndWhileHoldingStateGivesStateLockedAfterwards) {
    Dispatcher dispatcher(table(), host);
    EXPECT_TRUE(call(dispatcher, "count", "{}")->reply);
    auto exploded = call(dispatcher, "count", R"({"device":"explode"})");
    EXPECT_FALSE(exploded->reply);
    EXPECT_NE(exploded->error, "state_locked");
    for (int i = 0; i < 2; ++i) EXPECT_EQ(call(dispatcher, "count", "{}")->error, "state_locked");
}

TEST_F(DispatcherTest, AsyncCommandDeliversChannelMessagesInOrderThenEventThenBytes) {
    Dispatcher dispatcher(table(), host);
    auto answer = call(dispatcher, "progress", R"({"onProgress":{"__channel":7}})");
    ASSERT_TRUE(answer->reply) << answer->error;
    EXPECT_EQ(std::get<Bytes>(*answer->reply), (Bytes{0, 255, 10, 13}));
    ASSERT_EQ(page.lines.size(), 51u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(page.lines[i]["channel"], 7);
        EXPECT_EQ(page.lines[i]["message"]["downloaded"], i + 1);
    }
    EXPECT_EQ(page.lines[50]["event"], "update-installing");
}

}  // namespace
}  // namespace talvino

namespace talvino {
namespace {

// A main thread that runs each posted function at once on its own thread, and only then lets the
// posting thread go on: the worker that answered still holds whatever it kept after its answer
// ran. A responder must never have its last reference there.
class AnswerFirstMainThread : public MainThread {
public:
    AnswerFirstMainThread() : thread_([this] { loop(); }) {}
    ~AnswerFirstMainThread() override {
        post(nullptr);
        thread_.join();
    }
    void post(std::function<void()> fn) override {
        std::unique_lock<std::mutex> lock(mutex_);
        queue_.push_back(std::move(fn));
        ready_.notify_all();
        const std::size_t mine = ++posted_;
        ran_.wait(lock, [&] { return done_ >= mine; });
    }
    std::thread::id id() const { return thread_.get_id(); }

private:
    void loop() {
        while (true) {
            std::function<void()> fn;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                ready_.wait(lock, [this] { return !queue_.empty(); });
                fn = std::move(queue_.front());
                queue_.pop_front();
            }
            bool stop = !fn;
            if (fn) fn();
            fn = nullptr;  // what the function held goes here, on the main thread
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++done_;
            }
            ran_.notify_all();
            if (stop) return;
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_, ran_;
    std::deque<std::function<void()>> queue_;
    std::size_t posted_ = 0, done_ = 0;
    std::thread thread_;
};

struct ThreadNotingResponder : Responder {
    std::promise<std::thread::id> destroyedOn;
    std::atomic<bool> answered{false};
    ~ThreadNotingResponder() override { destroyedOn.set_value(std::this_thread::get_id()); }
    void resolve(Reply) override { answered = true; }
    void reject(const std::string&) override { answered = true; }
};

TEST(DispatcherThreads, TheLastReferenceToAResponderGoesOnTheMainThread) {
    StateRegistry states;
    AsyncRuntime runtime;
    AnswerFirstMainThread mainThread;
    testing::RecordingPage page;
    HostContext host{Settings{}, states, runtime, mainThread, page};
    auto body = [](Call&) -> Result<Reply> { return Reply(Json("done")); };
    Dispatcher dispatcher({{"task", {}, Runs::Async, body}, {"blocking", {}, Runs::Blocking, body},
                           {"queued", {}, Runs::Blocking, body, "queue"}},
                          host);
    for (const char* name : {"task", "blocking", "queued"}) {
        for (int i = 0; i < 20; ++i) {
            auto responder = std::make_shared<ThreadNotingResponder>();
            auto destroyed = responder->destroyedOn.get_future();
            std::promise<void> called;
            mainThread.post([&] {
                dispatcher.call(name, "{}", std::move(responder));
                called.set_value();
            });
            ASSERT_EQ(destroyed.wait_for(std::chrono::seconds(10)), std::future_status::ready) << name;
            EXPECT_EQ(destroyed.get(), mainThread.id()) << name << " #" << i;
        }
    }
}

}  // namespace
}  // namespace talvino
