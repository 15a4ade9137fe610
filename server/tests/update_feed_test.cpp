/*
 * Tests the update feed against the real server. Each fixture makes a fresh key pair with the
 * minisign tool, signs files placed in the data directory's releases folder and writes
 * releases.json. It then asks the update route which release a client at a given version and
 * target should get. Answers are 204 when nothing newer applies, 200 with version, notes, date,
 * download address and base64 signature, and 400, 404 or 500 for bad paths or a broken manifest.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sodium.h>

#include "raw_http.h"
#include "test_server.h"

namespace talvino::server::testing {
namespace {

using nlohmann::json;

// Decodes standard padded base64; every 4 characters give at most 3 bytes, so text.size() bytes
// suffice before trimming to length. Invalid text gives an empty string.
std::string fromBase64(const std::string& text) {
  std::string bytes(text.size(), '\0');
  std::size_t length = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.c_str(), text.size(),
                        nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL) != 0) {
    return {};
  }
  bytes.resize(length);
  return bytes;
}

// A publisher's key pair, made by the minisign tool itself in a scratch directory.
class UpdateFeed : public ::testing::Test {
 protected:
  UpdateFeed() {
    // -W leaves the secret key without a password, which matters because runCommand feeds
    // /dev/null as input; -f overwrites any existing pair.
    const auto made = runCommand({"minisign", "-G", "-W", "-f", "-p", publicKey().string(), "-s", secretKey().string()});
    EXPECT_EQ(made.exitCode, 0) << made.output;
  }

  std::filesystem::path publicKey() const { return keys.path() / "update.pub"; }
  std::filesystem::path secretKey() const { return keys.path() / "update.key"; }
  std::filesystem::path releases() const { return server.dataDir() / "releases"; }

  // Places an update file in the releases directory, signed as the publisher does it.
  void publishFile(const std::string& name, const std::string& content) {
    writeFile(releases() / name, content);
    // minisign writes the signature beside the file as name.minisig, which the feed serves and the
    // first test reads back.
    const auto signedFile = runCommand({"minisign", "-S", "-s", secretKey().string(), "-m", (releases() / name).string(),
                                        "-t", "talvino " + name});
    ASSERT_EQ(signedFile.exitCode, 0) << signedFile.output;
  }
  void writeManifest(const std::vector<json>& releasesList) {
    writeFile(releases() / "releases.json", json{{"releases", json(releasesList)}}.dump());
  }

  httplib::Result check(const std::string& path) {
    auto client = server.client();
    // A fresh client per call; the result is empty if the connection fails, which the tests check
    // with ASSERT_TRUE.
    return client.Get(path.c_str());
  }

  ScratchDir keys;
  TestServer server;
  // 64 KiB of pattern bytes from seed 3, the same content for every published file.
  const std::string dmg = patternBytes(64 * 1024, 3);
};

// The notes are derived from the version so tests can match them; every release gets the same
// publication time.
json release(const std::string& version, json platforms) {
  return {{"version", version}, {"notes", "Notes of " + version}, {"pub_date", "2026-12-01T09:00:00Z"},
          {"platforms", std::move(platforms)}};
}

TEST_F(UpdateFeed, AnswersNoContentUntilANewerSignedReleaseExists) {
  const std::string path = "/api/apps/talvino/update/darwin/aarch64/2.3.4";
  // Before any manifest or release exists, the answer is 204 with an empty body.
  auto none = check(path);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->status, 204);
  EXPECT_TRUE(none->body.empty());

  publishFile("Talvino_2.4.0_aarch64.dmg", dmg);
  writeManifest({release("2.4.0", {{"darwin-aarch64", {{"file", "Talvino_2.4.0_aarch64.dmg"}}}})});
  auto update = check(path);
  ASSERT_TRUE(update);
  ASSERT_EQ(update->status, 200);
  const json feed = json::parse(update->body);
  EXPECT_EQ(feed["version"], "2.4.0");
  EXPECT_EQ(feed["notes"], "Notes of 2.4.0");
  EXPECT_EQ(feed["pub_date"], "2026-12-01T09:00:00Z");
  ASSERT_EQ(feed["platforms"].size(), 1u);
  const json entry = feed["platforms"]["darwin-aarch64"];
  EXPECT_EQ(entry["url"], server.baseUrl() + "/api/apps/talvino/releases/Talvino_2.4.0_aarch64.dmg");
  // The feed's signature must be the whole .minisig file in base64.
  EXPECT_EQ(fromBase64(entry["signature"]), readFile(releases() / "Talvino_2.4.0_aarch64.dmg.minisig"));
}

TEST_F(UpdateFeed, TheServedFileVerifiesAgainstTheFeedSignature) {
  publishFile("Talvino_2.4.0_aarch64.dmg", dmg);
  writeManifest({release("2.4.0", {{"darwin-aarch64", {{"file", "Talvino_2.4.0_aarch64.dmg"}}}})});
  const json feed = json::parse(check("/api/apps/talvino/update/darwin/aarch64/2.3.4")->body);
  const std::string url = feed["platforms"]["darwin-aarch64"]["url"];
  ASSERT_TRUE(url.starts_with(server.baseUrl() + "/"));

  // The download is fetched by the path part of the advertised address, so the test proves that
  // address leads to this server's file.
  auto download = check(url.substr(server.baseUrl().size()));
  ASSERT_TRUE(download);
  ASSERT_EQ(download->status, 200);
  ScratchDir received;
  writeFile(received.path() / "update.dmg", download->body);
  writeFile(received.path() / "update.dmg.minisig", fromBase64(feed["platforms"]["darwin-aarch64"]["signature"]));
  const auto verified = runCommand({"minisign", "-V", "-p", publicKey().string(), "-m",
                                    (received.path() / "update.dmg").string()});
  EXPECT_EQ(verified.exitCode, 0) << verified.output;

  // The same check fails for altered bytes, so the verification above means something.
  writeFile(received.path() / "update.dmg", download->body + "x");
  EXPECT_NE(runCommand({"minisign", "-V", "-p", publicKey().string(), "-m",
                        (received.path() / "update.dmg").string()}).exitCode, 0);
}

TEST_F(UpdateFeed, OffersOnlyTheNewestSignedReleaseForTheTarget) {
  publishFile("mac-2.4.0.dmg", dmg);
  publishFile("mac-2.5.0-beta.1.dmg", dmg);
  publishFile("mac-2.3.0.dmg", dmg);
  publishFile("linux-3.0.0.AppImage", dmg);
  writeFile(releases() / "mac-2.6.0.dmg", dmg);  // never signed
  publishFile("intel-2.4.1.dmg", dmg);
  writeManifest({
      release("2.3.0", {{"darwin-aarch64", {{"file", "mac-2.3.0.dmg"}}}}),
      release("2.4.0", {{"darwin-aarch64", {{"file", "mac-2.4.0.dmg"}}}}),
      release("2.4.1", {{"darwin-x86_64", {{"file", "intel-2.4.1.dmg"}}}}),
      release("2.5.0-beta.1", {{"darwin-aarch64", {{"file", "mac-2.5.0-beta.1.dmg"}}}}),
      release("2.6.0", {{"darwin-aarch64", {{"file", "mac-2.6.0.dmg"}}}}),
      release("3.0.0", {{"linux-x86_64", {{"file", "linux-3.0.0.AppImage"}}}}),
  });

  struct Case {
    const char* path;
    int status;
    const char* version;
  };
  // For darwin/aarch64 at 2.3.4, 2.6.0 is skipped for lacking a signature and 2.5.0-beta.1 ranks
  // above 2.4.1 and 2.4.0, so it is offered. A client already at it, or at 2.5.0, which ranks
  // above the beta, gets 204. A version without three numeric parts or a capitalised platform
  // gives 400, and a missing or extra segment gives 404.
  const Case cases[] = {
      {"/api/apps/talvino/update/darwin/aarch64/2.3.4", 200, "2.5.0-beta.1"},
      {"/api/apps/talvino/update/darwin/aarch64/2.5.0-beta.1", 204, nullptr},
      {"/api/apps/talvino/update/darwin/aarch64/2.5.0", 204, nullptr},
      {"/api/apps/talvino/update/linux/x86_64/2.3.4", 200, "3.0.0"},
      {"/api/apps/talvino/update/linux/x86_64/3.0.0", 204, nullptr},
      {"/api/apps/talvino/update/windows/x86_64/1.0.0", 204, nullptr},
      {"/api/apps/talvino/update/darwin/aarch64/2.3", 400, nullptr},
      {"/api/apps/talvino/update/darwin/aarch64/latest", 400, nullptr},
      {"/api/apps/talvino/update/Darwin/aarch64/2.3.4", 400, nullptr},
      {"/api/apps/talvino/update/darwin/aarch64", 404, nullptr},
      {"/api/apps/talvino/update/darwin/aarch64/2.3.4/extra", 404, nullptr},
  };
  for (const Case& c : cases) {
    auto reply = check(c.path);
    ASSERT_TRUE(reply) << c.path;
    EXPECT_EQ(reply->status, c.status) << c.path;
    // Only 200 answers carry a feed whose version is checked.
    if (c.version) EXPECT_EQ(json::parse(reply->body)["version"], c.version) << c.path;
  }
}

TEST_F(UpdateFeed, AnIntelOnlyReleaseIsOfferedToAppleSilicon) {
  publishFile("intel.dmg", dmg);
  writeManifest({release("2.4.0", {{"darwin-x86_64", {{"file", "intel.dmg"}}}})});
  auto reply = check("/api/apps/talvino/update/darwin/aarch64/2.3.4");
  ASSERT_TRUE(reply);
  ASSERT_EQ(reply->status, 200);
  // With only a darwin-x86_64 build in the release, a darwin/aarch64 client is offered it under
  // that key.
  EXPECT_TRUE(json::parse(reply->body)["platforms"].contains("darwin-x86_64"));
}

TEST_F(UpdateFeed, ABrokenManifestIsAServerFailure) {
  writeFile(releases() / "releases.json", "[1, 2");
  auto reply = check("/api/apps/talvino/update/darwin/aarch64/2.3.4");
  ASSERT_TRUE(reply);
  // A manifest that does not parse gives 500 with UPDATE_FEED_UNAVAILABLE, not 204.
  EXPECT_EQ(reply->status, 500);
  EXPECT_EQ(json::parse(reply->body)["statusMessage"], "UPDATE_FEED_UNAVAILABLE");
}

TEST_F(UpdateFeed, ReleaseFilesAreServedByPlainNameOnly) {
  publishFile("Talvino.dmg", dmg);
  writeFile(server.dataDir() / "secret.txt", "SECRET");
  auto signature = check("/api/apps/talvino/releases/Talvino.dmg.minisig");
  ASSERT_TRUE(signature);
  EXPECT_EQ(signature->status, 200);
  // A suffix range of the last 1024 bytes must give 206 with exactly those bytes.
  auto ranged = server.client().Get("/api/apps/talvino/releases/Talvino.dmg", {{"Range", "bytes=-1024"}});
  ASSERT_TRUE(ranged);
  EXPECT_EQ(ranged->status, 206);
  EXPECT_EQ(ranged->body, dmg.substr(dmg.size() - 1024));
  // secret.txt sits one level above releases. Plain and percent-encoded parent steps, a hidden
  // name, an empty name and the manifest itself must all give 404 and never the secret's text.
  for (const char* target : {"/api/apps/talvino/releases/../secret.txt", "/api/apps/talvino/releases/%2e%2e%2fsecret.txt",
                             "/api/apps/talvino/releases/.hidden", "/api/apps/talvino/releases/",
                             "/api/apps/talvino/releases/releases.json"}) {
    const RawAnswer answer = rawGet(server.port(), target);
    EXPECT_EQ(answer.status, 404) << target;
    EXPECT_EQ(answer.body.find("SECRET"), std::string::npos) << target;
  }
}

}  // namespace
}  // namespace talvino::server::testing
