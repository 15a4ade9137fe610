#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "files/sha256.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

using nlohmann::json;

class Catalogue : public ::testing::Test {
 protected:
  json fetch(const char* path = "/api/apps/talvino/resources") {
    auto client = server.client();
    auto reply = client.Get(path);
    EXPECT_TRUE(reply);
    if (!reply) return {};
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->get_header_value("Content-Type"), "application/json");
    return json::parse(reply->body);
  }
  void publish(const std::string& key, const std::string& content) {
    writeFile(server.dataDir() / "resources" / key, content);
  }
  void describe(const json& descriptions) { writeFile(server.dataDir() / "resources.json", descriptions.dump()); }

  TestServer server;
};

TEST_F(Catalogue, ListsEachFileWithItsSizeDigestAndAddress) {
  const std::string model = patternBytes(300'000);
  const std::string index = R"({"clips":[]})";
  publish("whisper/ggml-small.bin", model);
  publish("voices/fr.json", index);
  describe({{"whisper/ggml-small.bin", {{"version", 4}}},
            {"voices/fr.json", {{"version", 1}, {"minAppVersion", "2.3.0"}}}});

  const json catalogue = fetch();
  ASSERT_EQ(catalogue.size(), 1u);
  const json& resources = catalogue.at("resources");
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources["whisper/ggml-small.bin"],
            (json{{"version", 4}, {"size", model.size()}, {"sha256", sha256Hex(model)},
                  {"url", "/api/resources/whisper/ggml-small.bin"}, {"minAppVersion", nullptr}}));
  EXPECT_EQ(resources["voices/fr.json"],
            (json{{"version", 1}, {"size", index.size()}, {"sha256", sha256Hex(index)},
                  {"url", "/api/resources/voices/fr.json"}, {"minAppVersion", "2.3.0"}}));
}

TEST_F(Catalogue, WebBuildGetsTheVoicePacksAsTheBareObject) {
  publish("whisper/ggml-small.bin", patternBytes(1000));
  publish("voices/fr.json", "{}");
  publish("voices/fr.bin", "mp3");
  describe({{"whisper/ggml-small.bin", {{"version", 4}}}, {"voices/fr.json", {{"version", 2}}}, {"voices/fr.bin", {{"version", 2}}}});

  const json voices = fetch("/api/voices");
  const json all = fetch().at("resources");
  EXPECT_EQ(voices, (json{{"voices/fr.json", all["voices/fr.json"]}, {"voices/fr.bin", all["voices/fr.bin"]}}));
  EXPECT_EQ(fetch("/api/voices?x=1"), voices);
}

TEST_F(Catalogue, IsEmptyBeforeAnythingIsPublished) {
  EXPECT_EQ(fetch(), (json{{"resources", json::object()}}));
  EXPECT_EQ(fetch("/api/voices"), json::object());
}

TEST_F(Catalogue, LeavesOutEntriesItCannotServe) {
  publish("voices/fr.json", "{}");
  publish("Voices/de.json", "{}");
  publish("voices/it.json", "{}");
  describe({{"voices/fr.json", {{"version", 1}}},
            {"voices/missing.json", {{"version", 1}}},   // no file
            {"Voices/de.json", {{"version", 1}}},        // not a valid key
            {"voices/it.json", {{"version", -1}}},       // not an unsigned revision
            {"voices/es.json", {{"version", 4294967296}}},
            {"voices/nl.json", "1"}});
  const json resources = fetch().at("resources");
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_TRUE(resources.contains("voices/fr.json"));
}

TEST_F(Catalogue, AReplacedFileGetsItsNewDigest) {
  describe({{"voices/fr.bin", {{"version", 1}}}});
  publish("voices/fr.bin", "first content");
  EXPECT_EQ(fetch()["resources"]["voices/fr.bin"]["sha256"], sha256Hex("first content"));

  // Same length, rewritten in place: only the modification time and the bytes differ.
  publish("voices/fr.bin", "other content");
  EXPECT_EQ(fetch()["resources"]["voices/fr.bin"]["sha256"], sha256Hex("other content"));

  // Replaced by renaming a new file over it, as a publisher's upload would.
  writeFile(server.dataDir() / "upload.tmp", "a longer third content");
  std::filesystem::rename(server.dataDir() / "upload.tmp", server.dataDir() / "resources/voices/fr.bin");
  const json entry = fetch()["resources"]["voices/fr.bin"];
  EXPECT_EQ(entry["sha256"], sha256Hex("a longer third content"));
  EXPECT_EQ(entry["size"], std::string("a longer third content").size());
}

TEST_F(Catalogue, ARewriteWithinTheSameClockTickIsNotMissed) {
  // File times advance in coarse steps, so a quick rewrite of the same length can keep the very
  // same size, time and inode; pinning the time reproduces that without depending on luck.
  describe({{"voices/fr.bin", {{"version", 1}}}});
  const auto file = server.dataDir() / "resources/voices/fr.bin";
  publish("voices/fr.bin", "first content");
  const auto tick = std::filesystem::last_write_time(file);
  EXPECT_EQ(fetch()["resources"]["voices/fr.bin"]["sha256"], sha256Hex("first content"));
  publish("voices/fr.bin", "other content");
  std::filesystem::last_write_time(file, tick);
  EXPECT_EQ(fetch()["resources"]["voices/fr.bin"]["sha256"], sha256Hex("other content"));
}

TEST_F(Catalogue, DigestsSurviveARestart) {
  describe({{"voices/fr.bin", {{"version", 1}}}});
  publish("voices/fr.bin", "clip data");
  const json before = fetch();
  server.restart();
  EXPECT_EQ(fetch(), before);
}

TEST_F(Catalogue, AnUnreadableDescriptionIsAServerFailure) {
  writeFile(server.dataDir() / "resources.json", "{ not json");
  auto client = server.client();
  auto reply = client.Get("/api/apps/talvino/resources");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 500);
  EXPECT_EQ(json::parse(reply->body), (json{{"statusMessage", "CATALOGUE_UNAVAILABLE"}}));
}

}  // namespace
}  // namespace talvino::server::testing
