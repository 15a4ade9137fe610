/*
 * Tests deviceInfo, which turns an app identifier and a SystemIdentity into JSON with id, name and
 * platform. It also tests the machine-id file reader and the parser for ioreg output.
 * FixedIdentity supplies fixed answers or a fixed failure. The real-machine test finds the command
 * through programCommands and skips when the machine's UUID cannot be read.
 */
#include "host/device_info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/program.h"

namespace talvino {
namespace {

namespace fs = std::filesystem;

// platformUuid returns the Result given to the constructor, success or failure alike. The name and
// family are constant.
class FixedIdentity : public platform::SystemIdentity {
public:
    explicit FixedIdentity(Result<std::string> uuid) : uuid_(std::move(uuid)) {}
    Result<std::string> platformUuid() const override { return uuid_; }
    std::string nodeName() const override { return "poste-de-léa"; }
    std::string platformFamily() const override { return "linux"; }

private:
    Result<std::string> uuid_;
};

// Reads a file from the directory given by TALVINO_TEST_FIXTURES.
std::string fixture(const std::string& name) {
    std::ifstream file(fs::path(TALVINO_TEST_FIXTURES) / name);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The name and platform pass through unchanged, and only the id is derived.
TEST(DeviceInfo, IdIsTheDigestOfIdentifierAndUuid) {
    FixedIdentity machine(std::string("4c4c4544-0042-3510-8052-b4c04f4b4d32"));
    auto info = deviceInfo("app.talvino.desktop", machine);
    ASSERT_TRUE(info.ok()) << info.error();
    // printf 'app.talvino.desktop:4c4c4544-0042-3510-8052-b4c04f4b4d32' | sha256sum
    EXPECT_EQ(info.value(), Json({{"id", "d4558af477b837f0e575f19545fdd77d51d0e04e73f0bc4c1c6545f42428f79b"},
                                  {"name", "poste-de-léa"},
                                  {"platform", "linux"}}));
}

// Repeated calls give the same id, a different app identifier changes it, and the UUID text never
// appears in it.
TEST(DeviceInfo, StableAcrossCallsAndNeverTheUuidItself) {
    FixedIdentity machine(std::string("4c4c4544-0042-3510-8052-b4c04f4b4d32"));
    auto first = deviceInfo("app.talvino.desktop", machine);
    auto second = deviceInfo("app.talvino.desktop", machine);
    auto otherApp = deviceInfo("org.example.other", machine);
    ASSERT_TRUE(first.ok() && second.ok() && otherApp.ok());
    EXPECT_EQ(first.value()["id"], second.value()["id"]);
    EXPECT_NE(first.value()["id"], otherApp.value()["id"]);
    EXPECT_EQ(first.value()["id"].get<std::string>().find("4c4c4544"), std::string::npos);
}

// The failure of platformUuid is returned word for word, without a prefix.
TEST(DeviceInfo, UnreadableMachineIdentifierRejectsWithItsDescription) {
    FixedIdentity machine(fail("cannot read the machine identifier (/etc/machine-id: Permission denied)"));
    auto info = deviceInfo("app.talvino.desktop", machine);
    ASSERT_FALSE(info.ok());
    EXPECT_EQ(info.error(), "cannot read the machine identifier (/etc/machine-id: Permission denied)");
}

// The id is checked against sha256Hex of the same "identifier:uuid" string. A machine without a
// readable UUID skips the check instead of failing it.
TEST(DeviceInfo, ThisComputerThroughTheCommandTable) {
    // The command as registered, on the machine running the tests.
    CommandTable table = programCommands();
    auto command = std::find_if(table.begin(), table.end(), [](const Command& c) { return c.name == "device_info"; });
    ASSERT_NE(command, table.end());
    EXPECT_TRUE(command->args.empty());
    EXPECT_EQ(command->runs, Runs::MainThread);

    auto info = deviceInfo("app.talvino.desktop", platform::systemIdentity());
    auto uuid = platform::systemIdentity().platformUuid();
    if (!uuid.ok()) GTEST_SKIP() << uuid.error();
    ASSERT_TRUE(info.ok());
    EXPECT_EQ(info.value()["id"], sha256Hex("app.talvino.desktop:" + uuid.value()));
    EXPECT_EQ(info.value()["platform"], "linux");
}

// A missing file is passed over, a file holding only a newline counts as empty, and the trailing
// newline is stripped from the value. When every file fails, the error lists each path with its
// reason, joined by "; ".
TEST(MachineId, FirstReadableNonEmptyFileWins) {
    fs::path dir = fs::temp_directory_path() / ("talvino-machine-id-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "empty") << "\n";
    std::ofstream(dir / "dbus") << "0f1e2d3c4b5a69788796a5b4c3d2e1f0\n";

    auto id = platform::readMachineId({dir / "missing", dir / "empty", dir / "dbus"});
    ASSERT_TRUE(id.ok()) << id.error();
    EXPECT_EQ(id.value(), "0f1e2d3c4b5a69788796a5b4c3d2e1f0");

    auto none = platform::readMachineId({dir / "missing", dir / "empty"});
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.error(), "cannot read the machine identifier (" + (dir / "missing").string() +
                                ": No such file or directory; " + (dir / "empty").string() + ": empty)");
    fs::remove_all(dir);
}

TEST(Ioreg, TakesTheQuotedPlatformUuid) {
    auto uuid = platform::platformUuidFromIoreg(fixture("ioreg-platform-expert.txt"));
    ASSERT_TRUE(uuid.ok()) << uuid.error();
    EXPECT_EQ(uuid.value(), "6F1C2A3B-4D5E-5F60-8A9B-0C1D2E3F4A5B");
}

TEST(Ioreg, OutputWithoutTheLineRejects) {
    std::string output = fixture("ioreg-platform-expert.txt");
    std::string withoutUuid;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (line.find("IOPlatformUUID") == std::string::npos) withoutUuid += line + "\n";

    // All four inputs give the same error: the fixture without its UUID line, empty output, an
    // empty quoted value, and a value that is not quoted.
    for (const std::string& text : {withoutUuid, std::string(), std::string("\"IOPlatformUUID\" = \"\"\n"),
                                    std::string("\"IOPlatformUUID\" = <00ff>\n")}) {
        auto uuid = platform::platformUuidFromIoreg(text);
        ASSERT_FALSE(uuid.ok()) << text;
        EXPECT_EQ(uuid.error(), "ioreg: no IOPlatformUUID in the output of the I/O registry");
    }
}

}  // namespace
}  // namespace talvino
