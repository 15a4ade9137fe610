// The installed registry: exact file layout, tolerant loading, atomic replacement, serialised updates.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <unistd.h>

#include "resources/resources.h"
#include "tests/resources/fixture.h"

namespace talvino::resources {
namespace {

using namespace talvino::testing;

// Each test gets its own temporary data home, and the resources directory is created before the
// test body runs. Tests can therefore write or replace installed.json by hand without making its
// folder first.
class InstalledRegistry : public ::testing::Test {
protected:
    InstalledRegistry() { std::filesystem::create_directories(home.resources()); }
    // This is the registry file the library reads and writes. Tests compare its bytes directly, so
    // layout and whitespace matter.
    std::filesystem::path registry() const { return home.resources() / "installed.json"; }

    // Declared before settings, so XDG_DATA_HOME already points at the temporary directory when
    // the rest of the fixture is built.
    TempDataHome home;
    Settings settings = testSettings();
};

TEST_F(InstalledRegistry, SavesTheExactIndentedLayout) {
    // Entries are listed whisper-first here, but the expected text has voices first, so keys are
    // written in sorted order whatever the insertion order. 4294967295 is the largest u32 version
    // and must survive the save and load round trip unchanged.
    InstalledMap installed{
        {"whisper/ggml-small.bin", {7, "ab12"}},
        {"voices/fr.json", {4294967295u, "cd34"}},
    };
    ASSERT_TRUE(saveInstalled(settings, installed));
    EXPECT_EQ(readFile(registry()),
              "{\n"
              "  \"voices/fr.json\": {\n"
              "    \"version\": 4294967295,\n"
              "    \"sha256\": \"cd34\"\n"
              "  },\n"
              "  \"whisper/ggml-small.bin\": {\n"
              "    \"version\": 7,\n"
              "    \"sha256\": \"ab12\"\n"
              "  }\n"
              "}");
    // A successful save leaves no temporary file next to the registry.
    EXPECT_FALSE(std::filesystem::exists(home.resources() / "installed.json.tmp"));
    EXPECT_EQ(loadInstalled(settings), installed);

    // An empty map is written as the two bytes "{}", with no newlines or indentation.
    ASSERT_TRUE(saveInstalled(settings, {}));
    EXPECT_EQ(readFile(registry()), "{}");
    EXPECT_TRUE(loadInstalled(settings).empty());
}

// Each text is broken in one way: not JSON, an array at the top, a missing field, a negative
// version, 4294967296 (one above the u32 maximum), a non-string sha256, an entry that is not an
// object, or a truncated object.
TEST_F(InstalledRegistry, BrokenRegistriesReadAsEmptyAndStayUntouched) {
    EXPECT_TRUE(loadInstalled(settings).empty());  // no file at all
    const char* broken[] = {
        "not json",
        "[]",
        R"({"a/b": {"version": 1}})",
        R"({"a/b": {"sha256": "x"}})",
        R"({"a/b": {"version": -1, "sha256": "x"}})",
        R"({"a/b": {"version": 4294967296, "sha256": "x"}})",
        R"({"a/b": {"version": 1, "sha256": 5}})",
        R"({"a/b": 3})",
        R"({"a/b": {"version": 1, "sha256": "x"})",
    };
    for (const char* text : broken) {
        writeFile(registry(), text);
        EXPECT_TRUE(loadInstalled(settings).empty()) << text;
        EXPECT_TRUE(listInstalled(settings).empty()) << text;
        // Neither loading nor listing repairs a broken registry; the file keeps its exact bytes.
        EXPECT_EQ(readFile(registry()), text);
    }
    std::filesystem::remove(registry());
    // A directory at the registry path cannot be read as a file, and it also loads as empty.
    std::filesystem::create_directory(registry());  // unreadable as a file
    EXPECT_TRUE(loadInstalled(settings).empty());
}

// Only fr.json qualifies. it.json is a directory, de.json exists only as a .part file, es.json is
// absent, and "../escape" is rejected as a key.
TEST_F(InstalledRegistry, ListsOnlyEntriesWhoseFileIsARegularFile) {
    writeFile(home.resources() / "voices" / "fr.json", "{}");
    std::filesystem::create_directories(home.resources() / "voices" / "it.json");
    writeFile(home.resources() / "voices" / "de.json.part", "partial");
    InstalledMap installed{
        {"voices/fr.json", {1, "aa"}},
        {"voices/it.json", {1, "bb"}},   // a directory of that name
        {"voices/de.json", {1, "cc"}},   // only the partial file exists
        {"voices/es.json", {1, "dd"}},   // deleted by hand
        {"../escape", {1, "ee"}},        // not a key at all
    };
    ASSERT_TRUE(saveInstalled(settings, installed));
    EXPECT_EQ(listInstalled(settings), (InstalledMap{{"voices/fr.json", {1, "aa"}}}));
    // Loading keeps every saved record, including one with an invalid key or a missing file; only
    // listInstalled filters them.
    EXPECT_EQ(loadInstalled(settings), installed);  // listing never rewrites the registry
}

TEST_F(InstalledRegistry, FailedSaveReportsDiskAndKeepsTheOldRegistry) {
    ASSERT_TRUE(saveInstalled(settings, {{"a", {1, "x"}}}));
    std::string before = readFile(registry());
    // A directory at the temporary path makes writing the new registry fail before the real file
    // is replaced.
    std::filesystem::create_directory(home.resources() / "installed.json.tmp");  // cannot be written as a file
    auto saved = saveInstalled(settings, {{"b", {2, "y"}}});
    ASSERT_FALSE(saved);
    // rfind with position 0 is a starts-with test: the error is in the "disk: " category.
    EXPECT_EQ(saved.error().rfind("disk: ", 0), 0u) << saved.error();
    EXPECT_EQ(readFile(registry()), before);
}

// Twelve threads each register a different key at once, in five rounds that start without a
// registry. If two read-modify-write updates overlapped, one key would be lost and the size would
// drop below 12.
TEST_F(InstalledRegistry, UpdatesFinishingTogetherAreAllKept) {
    for (int round = 0; round < 5; ++round) {
        std::filesystem::remove(registry());
        std::vector<std::thread> threads;
        for (int i = 0; i < 12; ++i)
            threads.emplace_back([&, i] {
                auto registered = registerInstalled(settings, "k/" + std::to_string(i), {static_cast<std::uint32_t>(i), "h"});
                EXPECT_TRUE(registered) << registered.error();
            });
        for (auto& thread : threads) thread.join();
        EXPECT_EQ(loadInstalled(settings).size(), 12u) << "round " << round;
    }
}

}  // namespace
}  // namespace talvino::resources

namespace talvino::resources {
namespace {

using namespace talvino::testing;
namespace fs = std::filesystem;

// A registry that exists but cannot be read still lists other resources: an update must fail
// rather than rewrite it with its one key. Only a registry that does not exist counts as empty.
TEST(InstalledRegistryUpdate, AnUnreadableRegistryIsNeverRewritten) {
    // breakIt damages the registry inside the given resources directory. asRootToo is false for a
    // case that depends on file permissions.
    struct Case {
        const char* why;
        std::function<void(const fs::path& resources)> breakIt;
        bool asRootToo;
    } cases[] = {
        {"a link to a directory", [](const fs::path& r) {
             fs::create_directories(r / "elsewhere");
             // The registry path becomes a symbolic link to a directory.
             fs::create_directory_symlink(r / "elsewhere", r / "installed.json");
         }, true},
        {"a link to a registry elsewhere", [](const fs::path& r) {
             writeFile(r / "elsewhere.json", R"({"voices/fr.bin": {"version": 1, "sha256": "aa"}})");
             // The link points at a well-formed registry, yet the update must still fail and leave
             // the link in place.
             fs::create_symlink(r / "elsewhere.json", r / "installed.json");
         }, true},
        {"no permission to read", [](const fs::path& r) {
             writeFile(r / "installed.json", R"({"voices/fr.bin": {"version": 1, "sha256": "aa"}})");
             // With no permission bits set, a non-root process cannot open the file.
             fs::permissions(r / "installed.json", fs::perms::none);
         }, false},
    };
    for (const Case& c : cases) {
        if (!c.asRootToo && ::geteuid() == 0) continue;  // permissions do not stop the superuser
        TempDataHome home;
        Settings settings = testSettings();
        fs::create_directories(home.resources());
        c.breakIt(home.resources());
        // symlink_status looks at the link itself, not its target. The later check therefore shows
        // whether the update replaced a link with a regular file.
        const auto before = fs::symlink_status(home.resources() / "installed.json").type();

        // Registering a new key is a read-modify-write, so it must read the damaged registry
        // first.
        auto updated = registerInstalled(settings, "voices/it.bin", Installed{2, "bb"});
        ASSERT_FALSE(updated) << c.why;
        EXPECT_EQ(updated.error().rfind("disk: ", 0), 0u) << c.why << ": " << updated.error();
        EXPECT_EQ(fs::symlink_status(home.resources() / "installed.json").type(), before) << c.why;
    }

    // A missing registry, or one that reads but is not a registry, starts afresh.
    TempDataHome home;
    Settings settings = testSettings();
    // With no registry file at all, the first registration creates one.
    ASSERT_TRUE(registerInstalled(settings, "voices/it.bin", Installed{2, "bb"}));
    writeFile(home.resources() / "installed.json", "not json");
    // "not json" can be read but is not a registry, so it is replaced. The result holds only
    // fr.bin; it.bin from the earlier call is gone.
    ASSERT_TRUE(registerInstalled(settings, "voices/fr.bin", Installed{3, "cc"}));
    EXPECT_EQ(loadInstalled(settings), (InstalledMap{{"voices/fr.bin", {3, "cc"}}}));
}

}  // namespace
}  // namespace talvino::resources
