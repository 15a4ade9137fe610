// Resumable, verified downloads against a scripted HTTP server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "resources/resources.h"
#include "tests/resources/fixture.h"
#include "tests/resources/loopback_server.h"

namespace talvino::resources {
namespace {

using namespace talvino::testing;

// The key every test downloads unless it names another one; partial() and target() place it as a
// file under a "voices" directory inside the resources directory.
constexpr const char* kKey = "voices/fr.bin";

// Runs each test against a fresh data home and its own loopback server. `script` decides every
// reply, so a test changes the server's behaviour by assigning to it before it calls download().
class Download : public ::testing::Test {
protected:
    // Builds the job for every call from the fixture's current members. The first callback counts
    // lookups of the shipped model copy and returns builtInModel, which stays an empty path unless
    // a test sets it.
    DownloadJob job() {
        return DownloadJob{settings, profile, active, [this] {
                               ++builtInLookups;
                               return builtInModel;
                           },
                           [this](const Progress& p) {
                               // Several tests run download() on std::async threads, so progress
                               // reports are collected under a mutex.
                               std::lock_guard<std::mutex> lock(progressMutex);
                               progress.push_back(p);
                           }};
    }
    // Uses the fixture's own ActiveDownloads, so two calls made here share one record of keys in
    // flight, unlike TwoProcesses' second job.
    Result<Done> download(const std::string& key = kKey) { return downloadResource(job(), key, entry); }

    std::filesystem::path target(const std::string& key = kKey) const { return home.resources() / key; }
    // The partial file sits next to the target, with ".part" appended to the key's file name.
    std::filesystem::path partial(const std::string& key = kKey) const { return home.resources() / (key + ".part"); }

    // Collects the Range header of every request the server has seen, in order; an empty string
    // marks a request made from zero.
    std::vector<std::string> ranges() {
        std::vector<std::string> out;
        for (const HttpRequest& request : server.requests()) out.push_back(request.header("range"));
        return out;
    }

    // Checks all four parts of a finished install: the bytes are in place, the partial file is
    // gone, and the registry holds the entry's version and digest.
    void expectInstalled(const std::string& key = kKey) {
        EXPECT_EQ(readFile(target(key)), content) << key;
        EXPECT_FALSE(std::filesystem::exists(partial(key))) << key;
        auto installed = loadInstalled(settings);
        ASSERT_TRUE(installed.count(key)) << key;
        EXPECT_EQ(installed.at(key), (Installed{entry.version, entry.sha256}));
    }

    // Checks only the target file and the registry; a partial file may still be left, and the
    // resume tests depend on that.
    void expectNothingInstalled(const std::string& key = kKey) {
        EXPECT_FALSE(std::filesystem::exists(target(key)));
        EXPECT_EQ(loadInstalled(settings).count(key), 0u);
    }

    TempDataHome home;
    // 3 * 1024 * 1024 + 123 = 3145851 bytes. That is more than six 524288-byte progress steps, so
    // the spacing checks see several reports and a short last step.
    std::string content = patternBytes(3 * 1024 * 1024 + 123);
    // Declared before server, so the server is built after this default script; the server's
    // lambda calls through `script`, so a reassignment takes effect from the next request.
    std::function<HttpReply(const HttpRequest&)> script = [this](const HttpRequest& r) { return fileReply(content, r); };
    LoopbackServer server{[this](const HttpRequest& r) { return script(r); }};
    // Settings point at this server's base address, so the server has to exist before settings is
    // built; the order of the members ensures this.
    Settings settings = testSettings(server.base());
    HttpProfile profile = httpProfile(settings);
    ProcessState<ActiveDownloads> active;
    std::filesystem::path builtInModel;
    int builtInLookups = 0;
    // Version 7, with the exact size and digest of content, and an address under /api/resources/.
    // Tests that change content also have to update size and sha256 here.
    CatalogEntry entry{7, content.size(), sha256Hex(content), "/api/resources/voices/fr.bin", std::nullopt};
    std::mutex progressMutex;
    std::vector<Progress> progress;
};

// A fresh download makes exactly one request, with no Range header. Progress starts at 0, and
// every report but the last advances by at least 524288 bytes. For 3145851 bytes that allows at
// most 3145851 / 524288 + 2 = 8 reports: the one at zero, up to six spaced ones and the final one.
TEST_F(Download, FreshDownloadStreamsWithSpacedProgressAndRegisters) {
    auto result = download();
    ASSERT_TRUE(result) << result.error();
    expectInstalled();

    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/api/resources/voices/fr.bin");
    EXPECT_EQ(requests[0].header("range"), "");
    EXPECT_EQ(requests[0].header("user-agent"), "Talvino/2.3.4");

    ASSERT_GE(progress.size(), 3u);
    EXPECT_EQ(progress.front().downloaded, 0u);
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_EQ(progress[i].total, content.size());
        if (progress[i].downloaded != content.size())
            EXPECT_GE(progress[i].downloaded - progress[i - 1].downloaded, 524288u) << i;
    }
    EXPECT_EQ(progress.back().downloaded, content.size());
    EXPECT_LE(progress.size(), content.size() / 524288 + 2);
    // The key has to leave ActiveDownloads once the call returns, or a later download of it would
    // be refused.
    EXPECT_TRUE(active.lock().value()->keys.empty());
}

// A 1000-byte partial file is kept: the one request asks for "bytes=1000-", and the first progress
// report already counts those 1000 bytes.
TEST_F(Download, ResumesAPartialFileWithAnOpenEndedRange) {
    writeFile(partial(), content.substr(0, 1000));
    auto result = download();
    ASSERT_TRUE(result) << result.error();
    expectInstalled();
    EXPECT_EQ(ranges(), std::vector<std::string>{"bytes=1000-"});
    EXPECT_EQ(progress.front().downloaded, 1000u);
}

// The server ignores the range and answers 200 with the whole file. The client has to truncate
// rather than append, and the first report goes back to 0.
TEST_F(Download, AWholeReplyToARangedRequestRestartsFromZero) {
    writeFile(partial(), std::string(1000, 'x'));  // wrong bytes: only a restart can produce the right file
    script = [this](const HttpRequest&) { return HttpReply{200, content}; };
    auto result = download();
    ASSERT_TRUE(result) << result.error();
    expectInstalled();
    EXPECT_EQ(ranges(), std::vector<std::string>{"bytes=1000-"});
    EXPECT_EQ(progress.front().downloaded, 0u);
}

// A partial file that already has the full size is only hashed. If it matches, it is installed; if
// not, it is deleted as resource_corrupt. Neither case contacts the server or reports progress.
TEST_F(Download, CompletePartialFileIsVerifiedWithoutAnyRequest) {
    writeFile(partial(), content);
    ASSERT_TRUE(download());
    expectInstalled();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(progress.empty());

    writeFile(partial("voices/it.bin"), patternBytes(content.size(), 9));
    auto corrupt = download("voices/it.bin");
    ASSERT_FALSE(corrupt);
    EXPECT_EQ(corrupt.error(), "resource_corrupt");
    EXPECT_FALSE(std::filesystem::exists(partial("voices/it.bin")));
    expectNothingInstalled("voices/it.bin");
    EXPECT_TRUE(server.requests().empty());
}

// A partial file longer than entry.size cannot be a prefix, so it is dropped and the single
// request asks for no range.
TEST_F(Download, PartialFileLongerThanTheResourceIsDiscarded) {
    writeFile(partial(), content + "tail");
    ASSERT_TRUE(download());
    expectInstalled();
    EXPECT_EQ(ranges(), std::vector<std::string>{""});
}

// A 200 reply one byte short gives "network: incomplete" and keeps the 3145850 bytes it got. The
// retry asks for "bytes=3145850-", and the default fileReply serves that range.
TEST_F(Download, BodyOneByteShortIsIncompleteAndTheNextCallAsksForTheLastByte) {
    script = [this](const HttpRequest& r) {
        if (r.header("range").empty()) return HttpReply{200, content.substr(0, content.size() - 1)};
        return fileReply(content, r);
    };
    auto first = download();
    ASSERT_FALSE(first);
    EXPECT_EQ(first.error(), "network: incomplete");
    EXPECT_EQ(readFile(partial()), content.substr(0, content.size() - 1));
    expectNothingInstalled();

    ASSERT_TRUE(download());
    expectInstalled();
    EXPECT_EQ(ranges()[1], "bytes=" + std::to_string(content.size() - 1) + "-");
}

// The first reply is cut after 1048576 bytes, so the second request resumes at "bytes=1048576-".
// Only the error's "network: " prefix is fixed.
TEST_F(Download, BrokenTransferKeepsThePartialFileForTheNextCall) {
    const std::size_t cut = 1024 * 1024;
    script = [&](const HttpRequest& r) {
        HttpReply reply = fileReply(content, r);
        if (r.header("range").empty()) reply.cutAfter = cut;  // announced whole, closed early
        return reply;
    };
    auto first = download();
    ASSERT_FALSE(first);
    EXPECT_EQ(first.error().rfind("network: ", 0), 0u) << first.error();
    EXPECT_EQ(readFile(partial()), content.substr(0, cut));

    ASSERT_TRUE(download());
    expectInstalled();
    EXPECT_EQ(ranges(), (std::vector<std::string>{"", "bytes=" + std::to_string(cut) + "-"}));
}

// Bytes beyond entry.size count as corruption, not a network error, and the partial file is
// deleted rather than kept for a resume.
TEST_F(Download, MoreBytesThanAnnouncedAreCorruptAndLeaveNothing) {
    script = [this](const HttpRequest&) { return HttpReply{200, content + "surplus"}; };
    auto result = download();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "resource_corrupt");
    EXPECT_FALSE(std::filesystem::exists(partial()));
    expectNothingInstalled();
}

// The digest check is expected to be case-sensitive: an uppercase spelling of the right digest
// fails just as an all-zero one does.
TEST_F(Download, WrongOrUpperCaseDigestNeverInstalls) {
    std::string upper = entry.sha256;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& digest : {upper, upper, std::string(64, '0')}) {
        entry.sha256 = digest;
        auto result = download();
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), "resource_corrupt");
        EXPECT_FALSE(std::filesystem::exists(partial()));
        expectNothingInstalled();
    }
    // Three empty ranges show that every failed verification deleted the partial file before the
    // next try.
    EXPECT_EQ(ranges(), (std::vector<std::string>{"", "", ""}));  // each try starts again from zero
}

// Each of 404, 416, 503 and 204 gives "network: HTTP <status>". The 1000-byte partial file is left
// exactly as it was, and no progress is reported because no body is accepted.
TEST_F(Download, ErrorStatusLeavesThePartialFileUnchanged) {
    writeFile(partial(), content.substr(0, 1000));
    for (int status : {404, 416, 503, 204}) {
        script = [status](const HttpRequest&) { return HttpReply{status, "<html>no</html>"}; };
        auto result = download();
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), "network: HTTP " + std::to_string(status));
        EXPECT_EQ(readFile(partial()), content.substr(0, 1000));
    }
    expectNothingInstalled();
    EXPECT_TRUE(progress.empty());
}

TEST_F(Download, AddressesOutsideTheResourcePathAreRefusedBeforeAnything) {
    // Each address is outside the accepted form: it has a scheme and host, lies on another path,
    // is relative, is empty, or is protocol-relative. The key "../outside" is also invalid, so
    // getting invalid_url and not invalid_key shows the address is checked first.
    for (const char* url : {"https://127.0.0.1/api/resources/voices/fr.bin", "http://evil.example/api/resources/x",
                            "/api/apps/talvino/resources", "api/resources/x", "", "//evil.example/api/resources/x"}) {
        entry.url = url;
        auto result = download("../outside");  // the address check comes first
        ASSERT_FALSE(result) << url;
        EXPECT_EQ(result.error(), "invalid_url") << url;
    }
    EXPECT_TRUE(server.requests().empty());
    // No request is made and no directory is created under the data home.
    EXPECT_FALSE(std::filesystem::exists(home.dir() / "app.talvino.test"));
}

TEST_F(Download, InvalidKeysAreRefusedBeforeAnything) {
    // Refused keys: a parent reference, an empty key, an uppercase letter, a trailing slash and an
    // absolute path.
    for (const char* key : {"../x", "", "Voices/fr.bin", "voices/", "/etc/passwd"}) {
        auto result = download(key);
        ASSERT_FALSE(result) << key;
        EXPECT_EQ(result.error(), "invalid_key") << key;
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(home.dir() / "app.talvino.test"));
    EXPECT_TRUE(active.lock().value()->keys.empty());
}

// Two calls in one process share ActiveDownloads. The first is held after its headers, so the
// second is refused with download_active instead of waiting.
TEST_F(Download, TheSameKeyDownloadsOnceAtATime) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> arrived;
    script = [&](const HttpRequest& r) {
        HttpReply reply = fileReply(content, r);
        reply.beforeBody = [&] {
            arrived.set_value();
            released.wait();
        };
        return reply;
    };
    auto first = std::async(std::launch::async, [&] { return download(); });
    // Waits until the first download has reached the server and is parked before its body, so the
    // second call surely overlaps it.
    arrived.get_future().wait();

    auto second = download();
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error(), "download_active");
    release.set_value();
    auto firstResult = first.get();
    ASSERT_TRUE(firstResult) << firstResult.error();
    expectInstalled();

    // The held script would call arrived.set_value() a second time, which std::promise rejects, so
    // the plain script is restored before the third call.
    script = [this](const HttpRequest& r) { return fileReply(content, r); };
    ASSERT_TRUE(download());  // accepted again once the first one ended
    EXPECT_EQ(server.requests().size(), 2u);
}

// True while a thread of this process waits for a file lock: the kernel lists the waiter in
// /proc/locks with "->" before the lock's kind.
bool aFileLockIsAwaitedHere() {
    // Each line of /proc/locks holds one lock. A blocked request repeats the lock's index and then
    // puts "->" before its kind, so on other lines `arrow` holds the kind and the test fails.
    std::ifstream locks("/proc/locks");
    const std::string self = std::to_string(::getpid());
    std::string line;
    while (std::getline(locks, line)) {
        std::istringstream fields(line);
        std::string index, arrow, kind, advisory, access, owner;
        fields >> index >> arrow >> kind >> advisory >> access >> owner;
        if (arrow == "->" && kind == "FLOCK" && owner == self) return true;
    }
    return false;
}

// Two processes (two copies of the program, or the program and talvino-cmd) download the key at
// once: each has its own ActiveDownloads, so only what is on disk stands between them. The first
// one's reply is held after its headers until the second one waits for it (or, with nothing
// between the processes, has asked the server itself), so the two always overlap.
class TwoProcesses : public Download {
protected:
    // Both outcomes are kept, so a test can check that the first failed while the second
    // succeeded.
    struct Results {
        Result<Done> first;
        Result<Done> second;
    };

    // firstReply may change the first reply, for example to cut it short. Only the first request
    // is held; later requests get plain fileReply answers.
    Results downloadFromBoth(const std::function<HttpReply(HttpReply)>& firstReply) {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::promise<void> arrived;
        std::atomic<int> requests{0};
        script = [&](const HttpRequest& r) {
            HttpReply reply = fileReply(content, r);
            // Counts requests across both jobs. Reaching 2 means the second job asked the server
            // itself instead of waiting on a file lock.
            if (++requests > 1) return reply;
            reply = firstReply(reply);
            reply.beforeBody = [&] {
                arrived.set_value();
                released.wait();
            };
            return reply;
        };
        // A separate ProcessState gives the second job its own ActiveDownloads, so nothing in
        // memory makes it wait, just as in another process.
        ProcessState<ActiveDownloads> otherProcess;
        // The second job has no shipped model copy and drops its progress, so every progress
        // report the fixture collects comes from the first job.
        DownloadJob other{settings, profile, otherProcess, [] { return std::filesystem::path(); }, [](const Progress&) {}};
        auto first = std::async(std::launch::async, [&] { return download(); });
        // Waits at most 60 s, so a first download that never reaches the server fails the test
        // instead of hanging it.
        EXPECT_EQ(arrived.get_future().wait_for(std::chrono::seconds(60)), std::future_status::ready)
            << "the first download never reached the server";
        auto second = std::async(std::launch::async, [&] { return downloadResource(other, kKey, entry); });
        // Bounded: should the waiter not show in /proc/locks, the first goes on after 30 s anyway.
        for (int i = 0; i < 3000 && requests < 2 && !aFileLockIsAwaitedHere(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Reached once the second is blocked on a lock or has sent its own request, or after 3000
        // * 10 ms = 30 s.
        release.set_value();
        Results results{first.get(), second.get()};
        // The script captures this function's locals by reference, so it is replaced before they
        // go out of scope.
        script = [this](const HttpRequest& r) { return fileReply(content, r); };
        return results;
    }
};

// The second download waits on the disk lock and then finds the key installed, so only one request
// is made. No ".part" or other leftover file remains beside fr.bin.
TEST_F(TwoProcesses, TheSecondWaitsForTheFirstAndFindsTheKeyInstalled) {
    auto results = downloadFromBoth([](HttpReply reply) { return reply; });
    ASSERT_TRUE(results.first) << results.first.error();
    ASSERT_TRUE(results.second) << results.second.error();
    expectInstalled();
    EXPECT_EQ(ranges(), std::vector<std::string>{""});  // downloaded once
    std::vector<std::string> left;
    for (const auto& item : std::filesystem::directory_iterator(target().parent_path()))
        left.push_back(item.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"fr.bin"});
}

// The first is cut after 1048576 bytes and fails. The second then resumes that partial file with
// "bytes=1048576-" instead of starting again.
TEST_F(TwoProcesses, AfterTheFirstFailedTheSecondResumesItsPartialFile) {
    const std::size_t cut = 1024 * 1024;
    auto results = downloadFromBoth([cut](HttpReply reply) {
        reply.cutAfter = cut;
        return reply;
    });
    ASSERT_FALSE(results.first);
    EXPECT_EQ(results.first.error().rfind("network: ", 0), 0u) << results.first.error();
    ASSERT_TRUE(results.second) << results.second.error();
    expectInstalled();
    EXPECT_EQ(ranges(), (std::vector<std::string>{"", "bytes=" + std::to_string(cut) + "-"}));
}

// Eight keys of 4096 bytes each are held until all have reached the server, then released
// together, three rounds in a row. Every round has to end with all eight in the registry, so
// concurrent registry updates may not lose each other's entries.
TEST_F(Download, ManyKeysFinishingTogetherAreAllRegistered) {
    constexpr int kKeys = 8;
    entry.size = 4096;
    content = patternBytes(entry.size, 3);
    entry.sha256 = sha256Hex(content);
    for (int round = 0; round < 3; ++round) {
        // Each round starts from an empty resources directory, so the registry count reflects that
        // round alone.
        std::filesystem::remove_all(home.resources());
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        std::atomic<int> waiting{0};
        script = [&](const HttpRequest& r) {
            HttpReply reply = fileReply(content, r);
            reply.beforeBody = [&] {
                ++waiting;
                released.wait();
            };
            return reply;
        };
        std::vector<std::future<Result<Done>>> downloads;
        for (int i = 0; i < kKeys; ++i)
            downloads.push_back(std::async(std::launch::async, [this, i] { return download("pack/" + std::to_string(i) + ".bin"); }));
        while (waiting < kKeys) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Released only after every download has reached the server and entered beforeBody.
        release.set_value();
        for (auto& d : downloads) {
            auto result = d.get();
            EXPECT_TRUE(result) << result.error();
        }
        EXPECT_EQ(loadInstalled(settings).size(), static_cast<std::size_t>(kKeys)) << "round " << round;
    }
}

// The server sleeps 3 s before the body, past the 1 s read timeout. The error has to be a network
// error other than "incomplete".
TEST_F(Download, SilentServerHitsTheReadTimeOut) {
    profile.readTimeout = std::chrono::seconds(1);
    script = [this](const HttpRequest& r) {
        HttpReply reply = fileReply(content, r);
        reply.beforeBody = [] { std::this_thread::sleep_for(std::chrono::seconds(3)); };
        return reply;
    };
    auto result = download();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().rfind("network: ", 0), 0u) << result.error();
    EXPECT_NE(result.error(), "network: incomplete");
    expectNothingInstalled();
}

// The guard is dropped by an exception. The test expects the shared state to be unusable
// afterwards, and the download to report state_locked before it makes any request.
TEST_F(Download, UnusableActiveDownloadsGivesStateLocked) {
    try {
        auto guard = active.lock();
        throw std::runtime_error("abandoned while holding the guard");
    } catch (const std::runtime_error&) {
    }
    auto result = download();
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "state_locked");
    EXPECT_TRUE(server.requests().empty());
}

// The shipped copy matches entry.size, so the model installs from it with no request. A different
// key does not look at the copy. A copy one byte short is ignored and the model is fetched, giving
// two requests in all.
TEST_F(Download, ShippedModelCopyInstallsTheModelWithoutTheNetwork) {
    const std::string model = std::string(kModelKey);
    builtInModel = home.dir() / "bundle" / "resources" / model;
    writeFile(builtInModel, content);
    ASSERT_TRUE(download(model));
    expectInstalled(model);
    EXPECT_TRUE(server.requests().empty());

    // Another key never uses it, and a copy of the wrong length is ignored.
    ASSERT_TRUE(download("voices/fr.bin"));
    writeFile(builtInModel, content.substr(1));
    std::filesystem::remove(target(model));
    ASSERT_TRUE(download(model));
    expectInstalled(model);
    EXPECT_EQ(server.requests().size(), 2u);
}

// Size 0 with the digest of the empty string: the download has to install an empty file, not treat
// it as missing.
TEST_F(Download, EmptyResourceIsInstalledAsAnEmptyFile) {
    content.clear();
    entry.size = 0;
    entry.sha256 = sha256Hex("");
    auto result = download();
    ASSERT_TRUE(result) << result.error();
    expectInstalled();
}

// Version 8 replaces version 7. A failed download of it, cut after 1000 bytes, leaves the old file
// readable; the new bytes appear only once verified and installed.
TEST_F(Download, NewVersionReplacesTheInstalledFileOnlyAtTheEnd) {
    ASSERT_TRUE(download());
    std::string old = content;
    content = patternBytes(content.size(), 5);
    entry = CatalogEntry{8, content.size(), sha256Hex(content), entry.url, std::nullopt};
    script = [&](const HttpRequest& r) {
        HttpReply reply = fileReply(content, r);
        reply.cutAfter = 1000;
        return reply;
    };
    EXPECT_FALSE(download());
    // readResource has to return the old content, not the 1000 bytes in the partial file.
    EXPECT_EQ(asText(readResource(settings, kKey).value()), old);  // never the partial file
    script = [this](const HttpRequest& r) { return fileReply(content, r); };
    ASSERT_TRUE(download());
    expectInstalled();
}

// A directory where the partial file belongs makes the read fail with a "disk: " error.
TEST_F(Download, DiskFailuresAreReportedAsDisk) {
    std::filesystem::create_directories(partial());  // the partial file cannot be read
    auto unreadable = download();
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.error().rfind("disk: ", 0), 0u) << unreadable.error();
    std::filesystem::remove(partial());

    // The registry cannot be replaced: the file is in place but not registered.
    std::filesystem::create_directories(home.resources() / "installed.json.tmp");
    auto unregistered = download();
    ASSERT_FALSE(unregistered);
    EXPECT_EQ(unregistered.error().rfind("disk: ", 0), 0u) << unregistered.error();
    EXPECT_EQ(readFile(target()), content);
    EXPECT_TRUE(loadInstalled(settings).empty());
    EXPECT_TRUE(active.lock().value()->keys.empty());
}

// readResource returns the exact bytes, NUL included. A partial file, a directory, an absent file,
// an absent directory and a FIFO are all not_installed. An invalid key is refused as invalid_key.
TEST(ReadResource, ReadsInstalledBytesAndNothingElse) {
    TempDataHome home;
    Settings settings = testSettings();
    std::string bytes = patternBytes(200000, 4);
    bytes[0] = '\0';
    writeFile(home.resources() / "voices" / "fr.bin", bytes);
    auto read = readResource(settings, "voices/fr.bin");
    ASSERT_TRUE(read);
    EXPECT_EQ(asText(read.value()), bytes);

    writeFile(home.resources() / "voices" / "it.bin.part", "partial");
    std::filesystem::create_directories(home.resources() / "voices" / "de.bin");
    // A FIFO under a key's name is not a regular file, so it does not count as installed.
    ASSERT_EQ(::mkfifo((home.resources() / "voices" / "nl.bin").c_str(), 0600), 0);
    for (const char* key : {"voices/it.bin", "voices/de.bin", "voices/es.bin", "nothing/here", "voices/nl.bin"}) {
        auto missing = readResource(settings, key);
        ASSERT_FALSE(missing) << key;
        EXPECT_EQ(missing.error(), "not_installed") << key;
    }
    EXPECT_EQ(readResource(settings, "../x").error(), "invalid_key");
}

}  // namespace
}  // namespace talvino::resources

namespace talvino::resources {
namespace {

using namespace talvino::testing;
namespace fs = std::filesystem;

// Symbolic links planted under the data directory: none is followed, nothing outside is touched.
TEST_F(Download, SymbolicLinksUnderTheDataDirectoryAreNeverFollowed) {
    const fs::path outside = home.dir() / "outside";
    // An ordinary file outside the resources directory; every step below checks that its bytes
    // never change.
    writeFile(outside / "victim.bin", "the victim's own bytes");

    // The partial file is a link to a file outside: it is replaced, not written through.
    fs::create_directories(partial().parent_path());
    // The partial file is a link to that outside file. The download has to replace the link, and
    // the outside file stays unchanged.
    fs::create_symlink(outside / "victim.bin", partial());
    auto throughPartial = download();
    ASSERT_TRUE(throughPartial) << throughPartial.error();
    expectInstalled();
    EXPECT_EQ(readFile(outside / "victim.bin"), "the victim's own bytes");

    // The registry's temporary file is a link: the registry is still written in place.
    fs::create_symlink(outside / "victim.bin", home.resources() / "installed.json.tmp");
    ASSERT_TRUE(download("voices/it.bin"));
    expectInstalled("voices/it.bin");
    EXPECT_EQ(readFile(outside / "victim.bin"), "the victim's own bytes");

    // A key's directory is a link to a directory outside: refused, nothing written there.
    fs::create_directory_symlink(outside, home.resources() / "linked");
    auto throughDir = download("linked/x.bin");
    ASSERT_FALSE(throughDir);
    EXPECT_EQ(throughDir.error().rfind("disk: ", 0), 0u) << throughDir.error();
    EXPECT_FALSE(fs::exists(outside / "x.bin.part"));
    EXPECT_FALSE(fs::exists(outside / "x.bin"));

    // Reading follows no link either: a key that is a link, or lies under one, is not installed.
    fs::create_symlink(outside / "victim.bin", home.resources() / "voices" / "de.bin");
    for (const char* key : {"voices/de.bin", "linked/victim.bin"}) {
        auto read = readResource(settings, key);
        ASSERT_FALSE(read) << key;
        EXPECT_EQ(read.error(), "not_installed") << key;
    }
    auto listed = listInstalled(settings);
    EXPECT_EQ(listed.count(kKey), 1u);
    EXPECT_EQ(listed.count("voices/de.bin"), 0u);
}

// Created directories have mode 0700. When the resources directory is replaced by a link,
// downloads fail with "disk: ", and reads and listings behave as if nothing were installed.
TEST_F(Download, AResourcesDirectoryThatIsALinkIsRefusedAndANewOneIsPrivate) {
    ASSERT_TRUE(download());
    struct stat info {};
    ASSERT_EQ(::stat(home.resources().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((home.resources() / "voices").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const fs::path elsewhere = home.dir() / "elsewhere";
    // Moves the real directory away and puts a link to it in its place, so the installed file
    // still exists behind the link.
    fs::rename(home.resources(), elsewhere);
    fs::create_directory_symlink(elsewhere, home.resources());
    auto result = download("voices/it.bin");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().rfind("disk: ", 0), 0u) << result.error();
    EXPECT_FALSE(fs::exists(elsewhere / "voices" / "it.bin.part"));
    EXPECT_EQ(readResource(settings, kKey).error(), "not_installed");
    EXPECT_TRUE(listInstalled(settings).empty());
}

// Keys naming the registry, its temporary file or a partial file are refused as invalid_key. Each
// url matches its key, so the refusal comes from the key check alone.
TEST_F(Download, KeysOfTheHostsOwnFilesAreRefused) {
    ASSERT_TRUE(download());
    const std::string registry = readFile(home.resources() / "installed.json");
    writeFile(partial("voices/it.bin"), content.substr(0, 10));
    for (const char* key : {"installed.json", "installed.json.tmp", "voices/it.bin.part", "voices/fr.bin.part"}) {
        entry.url = std::string("/api/resources/") + key;
        auto result = download(key);
        ASSERT_FALSE(result) << key;
        EXPECT_EQ(result.error(), "invalid_key") << key;
    }
    // The registry and the existing partial file are untouched, and the only request is the first
    // download's.
    EXPECT_EQ(readFile(home.resources() / "installed.json"), registry);
    EXPECT_EQ(readFile(partial("voices/it.bin")), content.substr(0, 10));
    EXPECT_TRUE(server.requests().size() == 1u);
}

// Addresses that leave /api/resources/ after dot segments are resolved are refused, whether the
// dots are percent-encoded, mixed in case, or followed by a backslash or an encoded slash.
TEST_F(Download, AddressesThatLeaveTheResourcePathOnceNormalisedAreRefused) {
    for (const char* url : {"/api/resources/../apps/talvino/resources", "/api/resources/%2e%2e/apps/talvino/resources",
                            "/api/resources/a/../../x", "/api/resources/.%2E/x", "/api/resources/%2E%2e",
                            "/api/resources/..", "/api/resources/..\\x", "/api/resources/..%2fx"}) {
        entry.url = url;
        auto result = download();
        ASSERT_FALSE(result) << url;
        EXPECT_EQ(result.error(), "invalid_url") << url;
    }
    EXPECT_TRUE(server.requests().empty());
    // Accepted addresses: a ".." that stays inside, segments that only contain dots, and a query,
    // which is not part of the path.
    for (const char* url : {"/api/resources/voices/fr.bin", "/api/resources/a/../voices/fr.bin", "/api/resources/a.b/..c",
                            "/api/resources/x?y=../../z"})
        EXPECT_TRUE(isResourceAddress(url)) << url;
}

// A 302 to another origin fails with a network error, and the other server is never contacted.
TEST_F(Download, RedirectsStayOnTheServersOrigin) {
    LoopbackServer other{[this](const HttpRequest& r) { return fileReply(content, r); }};
    script = [&](const HttpRequest& r) {
        if (r.path == "/api/resources/voices/fr.bin")
            return HttpReply{302, "elsewhere", {}, std::string::npos, {{"Location", other.base() + r.path}}};
        return fileReply(content, r);
    };
    auto away = download();
    ASSERT_FALSE(away);
    EXPECT_EQ(away.error().rfind("network: ", 0), 0u) << away.error();
    EXPECT_TRUE(other.requests().empty());
    expectNothingInstalled();

    // On the same origin a redirect is followed.
    script = [&](const HttpRequest& r) {
        if (r.path == "/api/resources/voices/fr.bin")
            return HttpReply{302, "moved", {}, std::string::npos, {{"Location", "/api/resources/moved/fr.bin"}}};
        return fileReply(content, r);
    };
    auto moved = download();
    ASSERT_TRUE(moved) << moved.error();
    expectInstalled();
}

// A 206 whose Content-Range starts at 0, not at the requested 1000, must not be appended. The
// client retries without a range and gets a whole 200 reply.
TEST_F(Download, AResumeAtTheWrongOffsetRestartsInsteadOfAppending) {
    writeFile(partial(), content.substr(0, 1000));
    // The server answers 206 but sends the file from its start.
    script = [this](const HttpRequest& r) {
        HttpReply reply{206, content};
        reply.headers.push_back({"Content-Range", "bytes 0-" + std::to_string(content.size() - 1) + "/" +
                                                      std::to_string(content.size())});
        // A request without a range gets a plain 200 with the whole file and no Content-Range.
        if (r.header("range").empty()) reply.status = 200, reply.headers.clear();
        return reply;
    };
    auto result = download();
    ASSERT_TRUE(result) << result.error();
    expectInstalled();
    EXPECT_EQ(ranges(), (std::vector<std::string>{"bytes=1000-", ""}));
}

// The lookup callback runs only for kModelKey. Here it returns an empty path, and the model is
// then downloaded over the network.
TEST_F(Download, TheShippedModelCopyIsLookedUpOnlyForTheModel) {
    ASSERT_TRUE(download("voices/fr.bin"));
    EXPECT_EQ(builtInLookups, 0);
    ASSERT_TRUE(download(std::string(kModelKey)));  // an empty answer: the network is used
    EXPECT_EQ(builtInLookups, 1);
    expectInstalled(std::string(kModelKey));
}

TEST(ReadResource, AFileTooLargeToHandOverIsNotInstalled) {
    TempDataHome home;
    Settings settings = testSettings();
    writeFile(home.resources() / "huge.bin", "");
    // Sparse: takes no room on disk, but no process could hold it.
    ASSERT_EQ(::truncate((home.resources() / "huge.bin").c_str(), off_t(15) << 40), 0);
    auto read = readResource(settings, "huge.bin");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error(), "not_installed");
}

}  // namespace
}  // namespace talvino::resources
