// Resource keys, paths and the strict catalogue decoding, including the catalogue request.
#include <gtest/gtest.h>

#include "resources/resources.h"
#include "tests/resources/fixture.h"
#include "tests/resources/loopback_server.h"

namespace talvino::resources {
namespace {

using namespace talvino::testing;

// Keys are lowercase segments joined by single slashes. Names that only resemble reserved ones
// stay valid: "installed.json" below a folder, "installed.json.bak", "a.partial" and a bare
// "part".
TEST(ResourceKeys, ValidKeysMapInsideTheResourcesDirectory) {
    TempDataHome home;
    Settings settings = testSettings();
    for (const char* key : {"voices/fr-m.json", "whisper/ggml-small.bin", "a/b.c_d-e", "x", "voices/nl.bin",
                            "voices/installed.json", "installed.json.bak", "a.partial", "part"}) {
        EXPECT_TRUE(isValidKey(key)) << key;
        auto path = resourcePath(settings, key);
        ASSERT_TRUE(path) << key;
        // A valid key maps to the resources directory joined with the key exactly as written.
        EXPECT_EQ(path.value(), home.resources() / key);
    }
    EXPECT_EQ(resourcePath(settings, "voices/fr.json").value(), home.resources() / "voices" / "fr.json");
}

// The rejected keys cover empty keys, uppercase, leading or trailing or doubled slashes, dot
// segments, hidden segments, non-ASCII bytes, backslashes, spaces and control characters. They
// also cover the reserved names: the top-level registry, its temporary file, and any segment
// ending in ".part".
TEST(ResourceKeys, InvalidKeysFailBeforeTheDiskIsTouched) {
    TempDataHome home;
    Settings settings = testSettings();
    const char* invalid[] = {
        "", "Voices/fr.json", "/voices/fr.json", "voices//fr.json", "voices/", "voices/.hidden", "../x",
        "voices/f\xC3\xA9.json", "a\\b", "a b", ".", "a/..", "a/./b", "..", "a/b/", "//", "x\ny", "tab\there",
        // Names of the host's own files: the registry, its temporary file, partial files.
        "installed.json", "installed.json.tmp", "voices/fr.bin.part", "v/a.part/b", "x.part",
    };
    for (const char* key : invalid) {
        EXPECT_FALSE(isValidKey(key)) << key;
        auto path = resourcePath(settings, key);
        ASSERT_FALSE(path) << key;
        EXPECT_EQ(path.error(), "invalid_key") << key;
        // readResource rejects the key with the same "invalid_key" error, before any path is
        // resolved.
        auto read = readResource(settings, key);
        ASSERT_FALSE(read) << key;
        EXPECT_EQ(read.error(), "invalid_key") << key;
    }
    // No rejected key created the app's data folder, so every check ran before any directory was
    // made.
    EXPECT_FALSE(std::filesystem::exists(home.dir() / "app.talvino.test"));
}

// Entries accept the u32 and u64 maximums. Unknown fields are ignored even when repeated, and so
// is a repeated field outside "resources". A minAppVersion that is missing or null decodes to an
// empty optional.
TEST(CatalogDecoding, AcceptsWellFormedEntriesAndHandsThemBackInOrder) {
    auto catalog = decodeCatalog(R"({
        "resources": {
            "voices/fr.json": {"version": 4294967295, "size": 18446744073709551615, "sha256": "ab",
                               "url": "/api/resources/voices/fr.json", "extra": [1, {"version": 1}],
                               "extra": "unknown fields may even repeat"},
            "whisper/ggml-small.bin": {"url": "/api/resources/m", "sha256": "cd", "size": 0, "version": 0,
                                       "minAppVersion": "2.3.0"},
            "voices/it.json": {"version": 1, "size": 2, "sha256": "ef", "url": "/api/resources/i",
                               "minAppVersion": null}
        },
        "publisher": {"version": 1, "version": 2}
    })");
    ASSERT_TRUE(catalog) << catalog.error();
    ASSERT_EQ(catalog.value().size(), 3u);
    const CatalogEntry& fr = catalog.value().at("voices/fr.json");
    EXPECT_EQ(fr.version, 4294967295u);
    EXPECT_EQ(fr.size, 18446744073709551615ull);
    EXPECT_FALSE(fr.minAppVersion);
    EXPECT_FALSE(catalog.value().at("voices/it.json").minAppVersion);
    // toJson writes the fields in a fixed order (version, size, sha256, url, minAppVersion)
    // whatever order the input used, and writes null for a missing minAppVersion.
    EXPECT_EQ(toJson(catalog.value().at("whisper/ggml-small.bin")).dump(),
              R"({"version":0,"size":0,"sha256":"cd","url":"/api/resources/m","minAppVersion":"2.3.0"})");
    EXPECT_EQ(toJson(fr).dump(),
              R"({"version":4294967295,"size":18446744073709551615,"sha256":"ab","url":"/api/resources/voices/fr.json","minAppVersion":null})");
}

// Each case places one bad entry, "b/bad", after a valid one. The whole decode must fail, and the
// error text must name the faulty field or the entry.
TEST(CatalogDecoding, OneBrokenEntryFailsTheWholeCatalogue) {
    const std::string good = R"("a/ok": {"version": 1, "size": 2, "sha256": "x", "url": "/api/resources/a"})";
    struct Case {
        const char* why;
        std::string entry;
        const char* expected;  // a part of the description
    } cases[] = {
        {"negative version", R"({"version": -1, "size": 2, "sha256": "x", "url": "/u"})", "version"},
        {"fractional version", R"({"version": 1.5, "size": 2, "sha256": "x", "url": "/u"})", "version"},
        {"integral float version", R"({"version": 1.0, "size": 2, "sha256": "x", "url": "/u"})", "version"},
        {"version above u32", R"({"version": 4294967296, "size": 2, "sha256": "x", "url": "/u"})", "version"},
        {"version as text", R"({"version": "1", "size": 2, "sha256": "x", "url": "/u"})", "version"},
        {"negative size", R"({"version": 1, "size": -2, "sha256": "x", "url": "/u"})", "size"},
        {"fractional size", R"({"version": 1, "size": 2.5, "sha256": "x", "url": "/u"})", "size"},
        {"size above u64", R"({"version": 1, "size": 18446744073709551616, "sha256": "x", "url": "/u"})", "size"},
        {"missing version", R"({"size": 2, "sha256": "x", "url": "/u"})", "missing field `version`"},
        {"missing size", R"({"version": 1, "sha256": "x", "url": "/u"})", "missing field `size`"},
        {"missing sha256", R"({"version": 1, "size": 2, "url": "/u"})", "missing field `sha256`"},
        {"missing url", R"({"version": 1, "size": 2, "sha256": "x"})", "missing field `url`"},
        {"url not a string", R"({"version": 1, "size": 2, "sha256": "x", "url": 7})", "url"},
        {"minAppVersion a number", R"({"version": 1, "size": 2, "sha256": "x", "url": "/u", "minAppVersion": 2})", "minAppVersion"},
        {"entry not an object", R"([1, 2])", "entry"},
        {"version twice", R"({"version": 1, "size": 2, "sha256": "x", "url": "/u", "version": 1})", "duplicate field `version`"},
        {"sha256 twice", R"({"version": 1, "size": 2, "sha256": "x", "sha256": "y", "url": "/u"})", "duplicate field `sha256`"},
        {"minAppVersion twice", R"({"version": 1, "size": 2, "sha256": "x", "url": "/u", "minAppVersion": null, "minAppVersion": "1"})", "duplicate field `minAppVersion`"},
    };
    for (const Case& c : cases) {
        auto catalog = decodeCatalog("{\"resources\": {" + good + ", \"b/bad\": " + c.entry + "}}");
        ASSERT_FALSE(catalog) << c.why;
        EXPECT_NE(catalog.error().find(c.expected), std::string::npos) << c.why << ": " << catalog.error();
    }
    // Whole bodies that fail: empty, HTML, an array, an object without "resources", "resources" as
    // an array, "resources" given twice, and an unterminated object.
    for (const char* body : {"", "<html><body>Maintenance</body></html>", "[]", "{}", R"({"resources": []})",
                             R"({"resources": {}, "resources": {}})", "{\"resources\": {}"}) {
        EXPECT_FALSE(decodeCatalog(body)) << body;
    }
    // An empty resources object is a valid catalogue with no entries.
    EXPECT_TRUE(decodeCatalog(R"({"resources": {}})"));
}

// The handler reads the reply member when each request arrives, so a test can change the reply
// between requests. Any path starting with "/moved" is redirected to the catalogue path instead.
class CatalogRequest : public ::testing::Test {
protected:
    HttpReply reply{200, R"({"resources": {"voices/fr.json": {"version": 3, "size": 10, "sha256": "aa",
                           "url": "/api/resources/voices/fr.json"}}})"};
    LoopbackServer server{[this](const HttpRequest& request) {
        // Fields in order: status, body, no announced length, no cut, then the Location header.
        if (request.path.rfind("/moved", 0) == 0) return HttpReply{302, "see the catalogue", {}, std::string::npos, {{"Location", "/api/apps/talvino/resources"}}};
        return reply;
    }};
    // Declared after server, because base() needs the port that the server chose when it was
    // built.
    Settings settings = testSettings(server.base());
};

// The catalogue is fetched with one GET to the app's resources path. The user agent is
// product/version, and no Range or Authorization header is sent.
TEST_F(CatalogRequest, FetchesTheCatalogueWithTheProfile) {
    auto catalog = fetchCatalog(settings, httpProfile(settings));
    ASSERT_TRUE(catalog) << catalog.error();
    EXPECT_EQ(toJson(catalog.value()).dump(),
              R"({"voices/fr.json":{"version":3,"size":10,"sha256":"aa","url":"/api/resources/voices/fr.json","minAppVersion":null}})");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/api/apps/talvino/resources");
    EXPECT_EQ(requests[0].header("user-agent"), "Talvino/2.3.4");
    // header() returns "" for a header that was not sent.
    EXPECT_EQ(requests[0].header("range"), "");
    EXPECT_EQ(requests[0].header("authorization"), "");
}

TEST_F(CatalogRequest, FollowsRedirects) {
    // The request path becomes "/moved?/api/apps/talvino/resources". The handler answers that with
    // a 302 to the real path, so the server sees two requests.
    settings.serverBase = server.base() + "/moved?";
    // The base is only a prefix: "/moved?" + the path redirects to the real catalogue.
    auto catalog = fetchCatalog(settings, httpProfile(settings));
    ASSERT_TRUE(catalog) << catalog.error();
    EXPECT_EQ(server.requests().size(), 2u);
}

// Any non-success status reports just "network: HTTP <status>", whatever the body. A 200 whose
// body fails to decode reports the decoder's message after a fixed prefix.
TEST_F(CatalogRequest, FailuresAreNetworkErrors) {
    struct Case {
        HttpReply reply;
        std::string expected;
        bool exact;
    } cases[] = {
        {HttpReply{404, "not here"}, "network: HTTP 404", true},
        {HttpReply{404, ""}, "network: HTTP 404", true},
        {HttpReply{503, "<html>busy</html>"}, "network: HTTP 503", true},
        {HttpReply{200, "<html><body>Welcome</body></html>"}, "network: error decoding response body: ", false},
        {HttpReply{200, R"({"resources": {"a": {"version": -1, "size": 1, "sha256": "x", "url": "/u"}}})"},
         "network: error decoding response body: resource `a`: field `version`", false},
    };
    for (const Case& c : cases) {
        // Assigning the fixture's reply changes what the running server sends for the next
        // request.
        reply = c.reply;
        auto catalog = fetchCatalog(settings, httpProfile(settings));
        ASSERT_FALSE(catalog) << c.expected;
        if (c.exact)
            EXPECT_EQ(catalog.error(), c.expected);
        else
            EXPECT_EQ(catalog.error().rfind(c.expected, 0), 0u) << catalog.error();
    }
    // With the server stopped the connection is refused. The error is still in the network
    // category but carries no HTTP status.
    server.stop();
    auto refused = fetchCatalog(settings, httpProfile(settings));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().rfind("network: ", 0), 0u);
    EXPECT_EQ(refused.error().find("HTTP"), std::string::npos) << refused.error();
}

}  // namespace
}  // namespace talvino::resources

namespace talvino::resources {
namespace {

// 64 << 20 is 67,108,864 bytes of spaces. A server that sent only this prefix would still be well
// past the 4 MiB limit.
TEST(CatalogRequestLimit, ABodyBeyondTheCapFailsWithoutBeingReadToItsEnd) {
    // Valid JSON once complete (white space, then the catalogue), but far beyond any catalogue.
    const std::string huge = std::string(64u << 20, ' ') + R"({"resources": {}})";
    // huge is captured by reference and outlives server, which is declared after it and destroyed
    // first.
    testing::LoopbackServer server{[&](const testing::HttpRequest&) { return testing::HttpReply{200, huge}; }};
    Settings settings = testing::testSettings(server.base());
    auto catalog = fetchCatalog(settings, httpProfile(settings));
    ASSERT_FALSE(catalog);
    EXPECT_EQ(catalog.error(), "network: the catalogue is larger than 4 MiB");

    // Just under the cap is read whole.
    const std::string large = std::string(kMaxCatalogBytes - 17, ' ') + R"({"resources": {}})";
    testing::LoopbackServer fits{[&](const testing::HttpRequest&) { return testing::HttpReply{200, large}; }};
    // The second server gets the next request; the first keeps running until the end of the scope.
    settings.serverBase = fits.base();
    auto accepted = fetchCatalog(settings, httpProfile(settings));
    ASSERT_TRUE(accepted) << accepted.error();
    EXPECT_TRUE(accepted.value().empty());
}

}  // namespace
}  // namespace talvino::resources
