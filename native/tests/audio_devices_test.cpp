/*
 * Tests listInputDevices and startRecording against a scripted FakeAudioInput, then
 * listInputDevices against the machine's real input. A FakeScript gives the devices in enumeration
 * order, with an optional default index into that same list. The expected list puts the default
 * name first and keeps the other inputs in order. It skips outputs and unreadable names and drops
 * adjacent duplicate names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "platform/audio_input.h"
#include "platform/fake_audio_input.h"
#include "production/recording.h"

namespace talvino::production {
namespace {

using platform::FakeAudioInput;
using platform::FakeDevice;
using platform::FakeScript;
using Names = std::vector<std::string>;

// The input helper leaves .input at its default. The output helper clears it to false.
FakeDevice input(std::string name) { return FakeDevice{.name = std::move(name)}; }
FakeDevice output(std::string name) { return FakeDevice{.name = std::move(name), .input = false}; }

TEST(ListInputDevices, DefaultComesFirstAndOnlyOnce) {
    // The default index counts every scripted device, outputs included: index 1 is "Built-in"
    // here, and index 2 is "Built-in" in the second script.
    FakeAudioInput devices(FakeScript{{input("USB"), input("Built-in"), output("Speakers"), input("Headset")}, 1});
    EXPECT_EQ(listInputDevices(devices), (Names{"Built-in", "USB", "Headset"}));

    FakeAudioInput last(FakeScript{{input("USB"), input("Headset"), input("Built-in")}, 2});
    EXPECT_EQ(listInputDevices(last), (Names{"Built-in", "USB", "Headset"}));
}

TEST(ListInputDevices, OnlyAdjacentDuplicateNamesAreDropped) {
    // A,A collapses to A, and B,X,B collapses to B because X is an output. The last A stays, since
    // it follows a B.
    FakeAudioInput devices(FakeScript{{input("A"), input("A"), input("B"), output("X"), input("B"), input("A")}, std::nullopt});
    // Adjacency counts among input devices: the output device between the two "B" is not listed.
    EXPECT_EQ(listInputDevices(devices), (Names{"A", "B", "A"}));
}

TEST(ListInputDevices, EveryCopyOfTheDefaultNameMovesToOneEntryInFront) {
    // The default (index 2) shares its name with index 0. Both copies leave their places and "Mic"
    // appears once, in front.
    FakeAudioInput devices(FakeScript{{input("Mic"), input("USB"), input("Mic")}, 2});
    EXPECT_EQ(listInputDevices(devices), (Names{"Mic", "USB"}));
}

TEST(ListInputDevices, UnreadableNamesAndFailuresNeverFailTheList) {
    FakeDevice nameless = input("hidden");
    nameless.nameFails = true;
    FakeAudioInput skipped(FakeScript{{input("A"), nameless, input("B")}, std::nullopt});
    EXPECT_EQ(listInputDevices(skipped), (Names{"A", "B"}));

    // A default device whose name cannot be read is not listed first.
    FakeAudioInput unnamedDefault(FakeScript{{input("A"), nameless}, 1});
    EXPECT_EQ(listInputDevices(unnamedDefault), (Names{"A"}));

    // Even with enumeration failing, the default at index 1 ("B") is still listed on its own.
    FakeScript broken{{input("A"), input("B")}, 1};
    broken.enumerationFails = true;
    FakeAudioInput enumerationFails(broken);
    EXPECT_EQ(listInputDevices(enumerationFails), (Names{"B"}));

    // An empty script with no default gives an empty list and no failure.
    FakeAudioInput none(FakeScript{});
    EXPECT_EQ(listInputDevices(none), Names{});
}

}  // namespace
}  // namespace talvino::production

namespace talvino::production {
namespace {

// plugIn's second argument makes the new device the default. Headset is device 2, so
// lastOpenedDevice shows that startRecording opened it.
TEST(ListInputDevices, AMicrophonePluggedInLaterIsListedAndRecordedFrom) {
    auto devices = std::make_shared<FakeAudioInput>(FakeScript{{input("Built-in")}, 0});
    EXPECT_EQ(listInputDevices(*devices), (Names{"Built-in"}));

    FakeDevice usb = input("USB");
    usb.data = FakeDevice::floatData(std::vector<float>(4800, 0.25f));
    devices->plugIn(std::move(usb), false);
    EXPECT_EQ(listInputDevices(*devices), (Names{"Built-in", "USB"}));

    devices->plugIn(input("Headset"), true);
    ProcessState<RecordingState> state;
    ASSERT_TRUE(startRecording(state, devices, std::string("Headset")));
    EXPECT_EQ(devices->lastOpenedDevice(), 2u) << "start_recording did not see the new default device";

    // While a stream exists the list is not rebuilt under it.
    const int refreshes = devices->refreshes();
    // During the recording, neither the list nor the refresh count changes. After the stop, the
    // test polls up to 500 × 10 ms (5 s) for the stream to close, and then "Later" appears.
    devices->plugIn(input("Later"), false);
    EXPECT_EQ(listInputDevices(*devices), (Names{"Headset", "Built-in", "USB"}));
    EXPECT_EQ(devices->refreshes(), refreshes);
    ASSERT_TRUE(stopRecording(state));
    for (int i = 0; i < 500 && devices->liveStreams() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(listInputDevices(*devices), (Names{"Headset", "Built-in", "USB", "Later"}));
}

}  // namespace
}  // namespace talvino::production

namespace talvino::production {
namespace {

// The machine's real audio input (PortAudio over ALSA): a capture device that appears in the
// user's ALSA configuration after the first look is listed by the next one.
TEST(SystemAudioInput, ADeviceAddedAfterTheFirstLookIsListed) {
    // A temporary home per process id keeps parallel runs apart. HOME is redirected so that ALSA
    // reads the .asoundrc written below.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("talvino-alsa-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);  // ALSA reads ~/.asoundrc

    auto input = platform::systemAudioInput();
    auto hasTestDevice = [&] {
        auto names = listInputDevices(*input);
        return std::find(names.begin(), names.end(), "talvinotestmic") != names.end();
    };
    EXPECT_FALSE(hasTestDevice());
    // Writes a null-type PCM device. The second listing must read the configuration again to find
    // it.
    std::ofstream(home / ".asoundrc") << "pcm.talvinotestmic { type null }\n";
    EXPECT_TRUE(hasTestDevice()) << "a device added after start-up was not seen";

    // HOME is restored exactly, or unset again if it was unset before.
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
    else ::unsetenv("HOME");
    std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace talvino::production
