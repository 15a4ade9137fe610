// Downloads from a server that misbehaves in each way a real one can: a body cut at any offset,
// bytes beyond the body, bytes that do not match the digest, a whole reply to a ranged request,
// 416, a stall. Whatever happens, either the resource is installed with the right digest or
// nothing is registered and nothing is left but a partial file holding the first bytes of the
// resource; and the next call asks only for the bytes that are still missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "resources/resources.h"
#include "tests/resources/fixture.h"
#include "tests/resources/loopback_server.h"

namespace talvino::resources {
namespace {

using namespace talvino::testing;
namespace fs = std::filesystem;

constexpr const char* kKey = "voices/fr.bin";
constexpr const char* kOtherKey = "voices/it.bin";

enum class Outcome { Installed, NetworkFailure, Corrupt, Http416 };

struct FaultCase {
    std::string name;
    std::size_t partialBefore = 0;  // first bytes of the resource already in the partial file
    bool wrongDigest = false;       // the catalogue entry's digest does not match the bytes
    // The misbehaving reply, made from the well-behaved one.
    std::function<HttpReply(HttpReply good, const std::string& content, const HttpRequest&)> fault;
    Outcome expected;
};

// Where a reply to `request` starts in the file.
std::size_t replyStart(const HttpRequest& request) {
    std::string range = request.header("range");
    return range.empty() ? 0 : std::stoull(range.substr(6));
}

// The body stops (connection closed) once the file's first `offset` bytes were sent.
FaultCase cutAt(std::size_t offset, std::size_t partialBefore) {
    return {"cut at " + std::to_string(offset) + " after a partial of " + std::to_string(partialBefore), partialBefore, false,
            [offset](HttpReply good, const std::string&, const HttpRequest& request) {
                good.cutAfter = offset - replyStart(request);
                return good;
            },
            Outcome::NetworkFailure};
}

std::vector<FaultCase> faultCases(std::size_t size) {
    std::vector<FaultCase> cases;
    // A hundred cut offsets: the edges, the block boundaries near them, and seeded random ones;
    // every other one resumes a partial file, so the cut reply is a 206.
    std::vector<std::size_t> offsets{0, 1, 2, 4095, 4096, 4097, 65535, 65536, 65537, size / 2, size - 2, size - 1};
    const unsigned seed = 20261215;
    std::mt19937 random(seed);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same cases on every run
    std::uniform_int_distribution<std::size_t> anywhere(0, size - 1);
    while (offsets.size() < 100) offsets.push_back(anywhere(random));
    for (std::size_t i = 0; i < offsets.size(); ++i) cases.push_back(cutAt(offsets[i], i % 2 == 0 ? 0 : offsets[i] / 2));

    auto whole = [](HttpReply, const std::string& content, const HttpRequest&) { return HttpReply{200, content}; };
    cases.push_back({"surplus bytes announced in Content-Length", 0, false,
                     [](HttpReply good, const std::string&, const HttpRequest&) {
                         good.body += "surplus";
                         return good;
                     },
                     Outcome::Corrupt});
    cases.push_back({"surplus bytes after the announced length", 0, false,
                     [](HttpReply good, const std::string&, const HttpRequest&) {
                         good.contentLength = good.body.size();
                         good.body += "surplus after the end of the body";
                         return good;
                     },
                     Outcome::Installed});
    cases.push_back({"surplus bytes after a resumed body", 3000, false,
                     [](HttpReply good, const std::string&, const HttpRequest&) {
                         good.body += "surplus";
                         return good;
                     },
                     Outcome::Corrupt});
    cases.push_back({"wrong digest in the entry", 0, true, [](HttpReply good, const std::string&, const HttpRequest&) { return good; },
                     Outcome::Corrupt});
    cases.push_back({"wrong digest after a resume", 5000, true,
                     [](HttpReply good, const std::string&, const HttpRequest&) { return good; }, Outcome::Corrupt});
    cases.push_back({"one byte changed in transit", 0, false,
                     [](HttpReply good, const std::string&, const HttpRequest&) {
                         good.body[good.body.size() / 3] ^= 0x20;
                         return good;
                     },
                     Outcome::Corrupt});
    cases.push_back({"whole body answered to a ranged request", 7000, false, whole, Outcome::Installed});
    cases.push_back({"whole body answered to a ranged request, cut", 7000, false,
                     [](HttpReply, const std::string& content, const HttpRequest&) {
                         HttpReply reply{200, content};
                         reply.cutAfter = 3000;  // shorter than the partial file it replaces
                         return reply;
                     },
                     Outcome::NetworkFailure});
    cases.push_back({"206 resuming at another offset", 7000, false,
                     [](HttpReply good, const std::string& content, const HttpRequest& request) {
                         if (request.header("range").empty()) return good;
                         HttpReply reply{206, content.substr(10)};
                         reply.headers.push_back({"Content-Range", "bytes 10-" + std::to_string(content.size() - 1) + "/" +
                                                                       std::to_string(content.size())});
                         return reply;
                     },
                     Outcome::Installed});
    cases.push_back({"416 to a ranged request", 9000, false,
                     [](HttpReply, const std::string&, const HttpRequest&) { return HttpReply{416, ""}; }, Outcome::Http416});
    cases.push_back({"stall before the body", 0, false,
                     [](HttpReply good, const std::string&, const HttpRequest&) {
                         good.cutAfter = 0;
                         good.hangAfterCut = true;
                         return good;
                     },
                     Outcome::NetworkFailure});
    cases.push_back({"stall mid-body of a resumed reply", 11000, false,
                     [](HttpReply good, const std::string&, const HttpRequest&) {
                         good.cutAfter = 20000;
                         good.hangAfterCut = true;
                         return good;
                     },
                     Outcome::NetworkFailure});
    return cases;
}

class DownloadFaults : public ::testing::Test {
protected:
    void SetUp() override {
        // A stall is noticed after two silent seconds instead of thirty (long enough that a busy
        // machine's pauses are not taken for one).
        profile.readTimeout = std::chrono::seconds(2);
        // Another resource is installed already: its record must survive every fault.
        const std::string other = patternBytes(1234, 2);
        script = [other](const HttpRequest& r) { return fileReply(other, r); };
        CatalogEntry otherEntry{3, other.size(), sha256Hex(other), "/api/resources/voices/it.bin", std::nullopt};
        ASSERT_TRUE(download(kOtherKey, otherEntry));
    }

    Result<Done> download(const std::string& key, const CatalogEntry& entry) {
        DownloadJob job{settings, profile, active, [] { return fs::path(); }, [](const Progress&) {}};
        return downloadResource(job, key, entry);
    }

    // Every file and directory under the resources directory, relative to it.
    std::set<std::string> filesOnDisk() const {
        std::set<std::string> names;
        for (const auto& item : fs::recursive_directory_iterator(home.resources()))
            names.insert(fs::relative(item.path(), home.resources()).generic_string());
        return names;
    }

    fs::path target() const { return home.resources() / kKey; }
    fs::path partial() const { return home.resources() / (std::string(kKey) + ".part"); }
    std::string registryText() const { return readFile(home.resources() / "installed.json"); }

    TempDataHome home;
    std::function<HttpReply(const HttpRequest&)> script;
    LoopbackServer server{[this](const HttpRequest& r) { return script(r); }};
    Settings settings = testSettings(server.base());
    HttpProfile profile = httpProfile(settings);
    ProcessState<ActiveDownloads> active;
};

TEST_F(DownloadFaults, EveryFaultInstallsTheRightBytesOrLeavesOnlyAResumablePartialFile) {
    const std::string content = patternBytes(96 * 1024 + 77, 5);
    const CatalogEntry entry{9, content.size(), sha256Hex(content), "/api/resources/voices/fr.bin", std::nullopt};
    CatalogEntry wrongEntry = entry;
    wrongEntry.sha256 = sha256Hex(content + "x");
    const std::set<std::string> before = filesOnDisk();

    for (const FaultCase& fault : faultCases(content.size())) {
        SCOPED_TRACE(fault.name);
        fs::remove(target());
        fs::remove(partial());
        if (fault.partialBefore > 0) writeFile(partial(), content.substr(0, fault.partialBefore));
        const std::string registry = registryText();

        script = [&](const HttpRequest& r) { return fault.fault(fileReply(content, r), content, r); };
        auto result = download(kKey, fault.wrongDigest ? wrongEntry : entry);

        switch (fault.expected) {
            case Outcome::Installed: ASSERT_TRUE(result) << result.error(); break;
            case Outcome::NetworkFailure:
                ASSERT_FALSE(result);
                EXPECT_EQ(result.error().rfind("network: ", 0), 0u) << result.error();
                break;
            case Outcome::Corrupt:
                ASSERT_FALSE(result);
                EXPECT_EQ(result.error(), "resource_corrupt");
                break;
            case Outcome::Http416:
                ASSERT_FALSE(result);
                EXPECT_EQ(result.error(), "network: HTTP 416");
                break;
        }
        if (result) {
            EXPECT_TRUE(readFile(target()) == content) << "installed bytes differ";
            EXPECT_EQ(loadInstalled(settings).at(kKey), (Installed{entry.version, entry.sha256}));
            EXPECT_EQ(loadInstalled(settings).size(), 2u);
            std::set<std::string> expected = before;
            expected.insert(kKey);
            EXPECT_EQ(filesOnDisk(), expected);
            // Back to the state without it, for the next case.
            InstalledMap installed = loadInstalled(settings);
            installed.erase(kKey);
            ASSERT_TRUE(saveInstalled(settings, installed));
            continue;
        }

        EXPECT_EQ(registryText(), registry);
        std::set<std::string> allowed = before;
        allowed.insert(std::string(kKey) + ".part");
        std::set<std::string> left = filesOnDisk();
        EXPECT_TRUE(std::includes(allowed.begin(), allowed.end(), left.begin(), left.end()));
        EXPECT_FALSE(fs::exists(target()));
        std::size_t held = 0;
        if (fs::exists(partial())) {
            const std::string kept = readFile(partial());
            held = kept.size();
            ASSERT_LT(held, content.size());
            EXPECT_TRUE(kept == content.substr(0, held)) << "the partial file is not the start of the resource";
        }
        if (fault.expected == Outcome::Corrupt) {
            EXPECT_FALSE(fs::exists(partial()));
        }
        if (fault.expected == Outcome::Http416) {
            EXPECT_EQ(held, fault.partialBefore);
        }

        // The next call, to a well-behaved server, asks for exactly the missing bytes.
        const std::size_t seen = server.requests().size();
        script = [&](const HttpRequest& r) { return fileReply(content, r); };
        auto resumed = download(kKey, entry);
        ASSERT_TRUE(resumed) << resumed.error();
        auto requests = server.requests();
        ASSERT_EQ(requests.size(), seen + 1);
        EXPECT_EQ(requests.back().header("range"), held == 0 ? "" : "bytes=" + std::to_string(held) + "-");
        EXPECT_TRUE(readFile(target()) == content) << "resumed bytes differ";
        EXPECT_EQ(loadInstalled(settings).size(), 2u);
        InstalledMap installed = loadInstalled(settings);
        installed.erase(kKey);
        ASSERT_TRUE(saveInstalled(settings, installed));
        ASSERT_EQ(registryText(), registry);
    }
}

}  // namespace
}  // namespace talvino::resources
