#pragma once
// The desktop program: start-up, the window, the event loop.
#include <optional>
#include <span>
#include <string>

#include "bridge/command.h"
#include "host/assets.h"
#include "host/settings.h"
#include "platform/audio_input.h"

namespace talvino {

struct AppOptions {
    std::span<const EmbeddedAsset> assets;
    // Commands beyond the program's own; only test builds pass any.
    CommandTable extraCommands;
    // Page console on standard output; only test builds turn it on.
    bool pageConsole = false;
    // The publisher's server in place of the compiled-in one; only test builds set it, to reach
    // a server started for the test on a port of its own.
    std::string serverBase;
    // The microphone in place of the machine's own; only test builds set it.
    std::shared_ptr<platform::AudioInput> audioInput;
    // The web view accepts a WebDriver session; only test builds started with --automation.
    bool automation = false;
    // Settings in place of the compiled-in ones (a version, an update feed and its key); only the
    // update test's builds set them, to be two versions of the program updating from a server of
    // the test.
    std::optional<Settings> settings;
};

// Starts the application and runs it until the main window closes. Returns the exit status
// (or does not return when the interface asked for a restart).
int runApplication(AppOptions options);

}  // namespace talvino
