/*
 * Tests the embedded asset catalogue and how it is served. The tests cover the order of path
 * resolution with its fallback to the root index, request path normalisation, MIME types by
 * extension, the policy header on HTML answers, and the report of a corrupt compressed frame.
 * Catalog compresses test files with zstd into storage it owns. It then exposes them as the
 * EmbeddedAsset rows that the AssetCatalog under test reads.
 */
#include "host/assets.h"

#include <gtest/gtest.h>
#include <zstd.h>

#include <string>
#include <vector>

#include "host/asset_server.h"

namespace talvino {
namespace {

// A catalogue built the way the packer builds one: zstd frames, sorted by path.
class Catalog {
public:
    using Files = std::vector<std::pair<std::string, std::string>>;
    // files is a by-value copy, so sorting it leaves the caller's list as it was.
    explicit Catalog(Files files) {
        std::sort(files.begin(), files.end());
        for (auto& [path, content] : files) {
            std::string frame(ZSTD_compressBound(content.size()), '\0');
            // ZSTD_compress returns the frame's real size, so the buffer shrinks from the
            // worst-case bound to the frame. The level is 3.
            frame.resize(ZSTD_compress(frame.data(), frame.size(), content.data(), content.size(), 3));
            storage_.push_back({path, frame, content.size()});
        }
        // The table is filled in a second pass, once storage_ no longer grows. Its rows are
        // therefore taken from elements that stay where they are.
        for (const auto& s : storage_) table_.push_back({s.path, s.frame, s.size});
    }
    AssetCatalog catalog() const { return AssetCatalog(table_); }

private:
    struct Stored {
        std::string path, frame;
        std::size_t size;
    };
    std::vector<Stored> storage_;
    std::vector<EmbeddedAsset> table_;
};

// This is a function-local static, built on first use and shared by every test that uses it.
const Catalog& site() {
    static const Catalog catalog(Catalog::Files{
        {"/index.html", "<main>index</main>"},
        {"/200.html", "<main>index</main>"},
        {"/guide.html", "<main>guide</main>"},
        {"/docs/index.html", "<main>docs</main>"},
        {"/assets/app-3f2a.js", "console.log(1)"},
        {"/fonts/inter.woff2", std::string("wOF2\0\x01\xff", 7)},
        {"/robots.txt", "User-agent: *"},
    });
    return catalog;
}

// A trailing slash resolves like the bare name. An unknown route and a missing script both fall
// back to /index.html. The /200 case shows that the .html step comes before that fallback.
TEST(Assets, ResolutionTriesPathThenHtmlThenIndexThenRootIndex) {
    AssetCatalog catalog = site().catalog();
    struct Case {
        const char* request;
        const char* served;
    } cases[] = {
        {"/assets/app-3f2a.js", "/assets/app-3f2a.js"},
        {"/guide", "/guide.html"},
        {"/guide/", "/guide.html"},
        {"/docs", "/docs/index.html"},
        {"/docs/", "/docs/index.html"},
        {"/", "/index.html"},
        {"/progression", "/index.html"},           // a client-side route
        {"/assets/missing-9c1d.js", "/index.html"},  // a script that is not there
        {"/200", "/200.html"},
        {"/robots.txt", "/robots.txt"},
    };
    for (const Case& c : cases) {
        const EmbeddedAsset* asset = catalog.resolve(c.request);
        ASSERT_NE(asset, nullptr) << c.request;
        EXPECT_EQ(asset->path, c.served) << c.request;
    }
}

// Without /index.html there is no fallback: an unknown path gives null, while an exact path still
// resolves.
TEST(Assets, NothingResolvesWithoutAnIndex) {
    Catalog noIndex(Catalog::Files{{"/app.js", "x"}});
    EXPECT_EQ(noIndex.catalog().resolve("/progression"), nullptr);
    EXPECT_EQ(noIndex.catalog().resolve("/app.js")->path, "/app.js");
}

// A malformed escape is kept verbatim. An empty target becomes "/", and a relative one gets a
// leading slash.
TEST(Assets, RequestPathDropsQueryAndDecodesEscapes) {
    EXPECT_EQ(requestPath("/guide?lang=fr#top"), "/guide");
    EXPECT_EQ(requestPath("/mes%20mots.html"), "/mes mots.html");
    EXPECT_EQ(requestPath("/bad%zzescape"), "/bad%zzescape");
    EXPECT_EQ(requestPath(""), "/");
    EXPECT_EQ(requestPath("index.html"), "/index.html");
}

// The font bytes are built with an explicit length so that the embedded NUL survives. Non-HTML
// answers carry no extra headers.
TEST(Assets, ServedBytesAreTheOriginalOnesWithTheirType) {
    AssetCatalog catalog = site().catalog();
    auto font = serveAsset(catalog, "/fonts/inter.woff2", "policy");
    EXPECT_EQ(font.status, 200);
    EXPECT_EQ(font.contentType, "font/woff2");
    EXPECT_EQ(font.body, std::string("wOF2\0\x01\xff", 7));
    EXPECT_TRUE(font.headers.empty());

    auto script = serveAsset(catalog, "/assets/app-3f2a.js", "policy");
    EXPECT_EQ(script.contentType, "text/javascript; charset=utf-8");
    EXPECT_EQ(script.body, "console.log(1)");
}

// The third argument of serveAsset becomes the only header, and a client-side route is served the
// index page.
TEST(Assets, HtmlAnswersCarryThePolicy) {
    AssetCatalog catalog = site().catalog();
    auto page = serveAsset(catalog, "/progression", "default-src 'self'");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page.body, "<main>index</main>");
    ASSERT_EQ(page.headers.size(), 1u);
    EXPECT_EQ(page.headers[0].first, "Content-Security-Policy");
    EXPECT_EQ(page.headers[0].second, "default-src 'self'");
}

// Extension matching ignores case (.CSS). A dot in a directory name is not an extension.
TEST(Assets, MimeTypesByExtension) {
    struct Case {
        const char* path;
        const char* type;
    } cases[] = {
        {"/index.html", "text/html; charset=utf-8"},  {"/a/b.CSS", "text/css; charset=utf-8"},
        {"/manifest.webmanifest", "application/manifest+json"}, {"/logo.svg", "image/svg+xml"},
        {"/robots.txt", "text/plain; charset=utf-8"}, {"/no-extension", "application/octet-stream"},
        {"/dir.v2/file", "application/octet-stream"}, {"/clip.mp3", "audio/mpeg"},
    };
    for (const Case& c : cases) EXPECT_EQ(mimeTypeFor(c.path), c.type) << c.path;
}

// The declared size of 10 is never reached, because the frame fails to decode. rfind(prefix, 0) ==
// 0 asserts that the error begins with the asset's path.
TEST(Assets, CorruptFrameIsReportedNotServed) {
    std::string garbage = "not a zstd frame";
    EmbeddedAsset broken{"/index.html", garbage, 10};
    auto bytes = decompress(broken);
    ASSERT_FALSE(bytes.ok());
    EXPECT_EQ(bytes.error().rfind("asset /index.html: ", 0), 0u) << bytes.error();
}

}  // namespace
}  // namespace talvino
