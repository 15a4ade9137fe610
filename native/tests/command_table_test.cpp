// The program's registered commands against the published command surface: names, where each
// runs, and its arguments with their types. A command listed as expected to be missing is one
// being built; the day it is registered this test asks for its row to be checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "host/program.h"

namespace talvino {
namespace {

struct ArgRow {
    std::string name;
    ArgType type;
    bool operator==(const ArgRow&) const = default;
};

struct CommandRow {
    Runs runs;
    std::string serialQueue;
    std::vector<ArgRow> args;
};

const std::set<std::string> kExpectedMissing = {};

// Every command of the surface. The four that wait on the disk, the audio system or the speech
// model run on the blocking pool, never on the main thread (the window would freeze meanwhile);
// the recording ones in one serial queue so that they keep their arrival order.
const std::map<std::string, CommandRow> kSurface = {
    {"device_info", {Runs::MainThread, "", {}}},
    {"list_input_devices", {Runs::Blocking, "recording", {}}},
    {"start_recording", {Runs::Blocking, "recording", {{"device", ArgType::OptionalString}}}},
    {"cancel_recording", {Runs::MainThread, "", {}}},
    {"stop_recording_and_transcribe", {Runs::Blocking, "recording", {{"lang", ArgType::String}}}},
    {"resources_catalog", {Runs::Async, "", {}}},
    {"resources_installed", {Runs::MainThread, "", {}}},
    {"download_resource",
     {Runs::Async, "", {{"key", ArgType::String}, {"entry", ArgType::Object}, {"onProgress", ArgType::Channel}}}},
    {"read_resource", {Runs::Blocking, "", {{"key", ArgType::String}}}},
    {"install_mac_update",
     {Runs::Async, "", {{"url", ArgType::String}, {"signature", ArgType::String}, {"version", ArgType::String}}}},
};

const char* runsName(Runs runs) {
    switch (runs) {
        case Runs::MainThread: return "main thread";
        case Runs::Async: return "async";
        case Runs::Blocking: return "blocking";
    }
    return "?";
}

TEST(CommandTable, TheProgramRegistersTheSurfaceAndNothingElse) {
    const CommandTable table = programCommands();
    std::set<std::string> registered;
    for (const Command& command : table) {
        EXPECT_TRUE(registered.insert(command.name).second) << command.name << " is registered twice";
        auto row = kSurface.find(command.name);
        ASSERT_NE(row, kSurface.end()) << command.name << " is not a command of the surface";
        EXPECT_FALSE(kExpectedMissing.count(command.name))
            << command.name << " is registered now: remove it from the expected-missing list";
        EXPECT_EQ(runsName(command.runs), std::string(runsName(row->second.runs))) << command.name;
        EXPECT_EQ(command.serialQueue, row->second.serialQueue) << command.name;
        std::vector<ArgRow> args;
        for (const ArgSpec& spec : command.args) args.push_back({spec.name, spec.type});
        EXPECT_EQ(args, row->second.args) << command.name;
    }
    for (const auto& [name, row] : kSurface)
        EXPECT_TRUE(registered.count(name) || kExpectedMissing.count(name)) << name << " is not registered";
}

}  // namespace
}  // namespace talvino
