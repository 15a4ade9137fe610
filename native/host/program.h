#pragma once
// What the desktop program and the command-line entry share: the process-wide states, registered
// in their fixed order, and the program's command table.
#include "bridge/command.h"
#include "host/state_registry.h"
#include "platform/audio_input.h"

namespace talvino {

void registerStates(StateRegistry& states);

// The program's commands; the microphone is the machine's own unless a test build passes another.
CommandTable programCommands(std::shared_ptr<platform::AudioInput> input = nullptr);

// The set-up hook: starts background work (the speech-model preload) once the application is
// built. Returns at once; nothing here may block start-up or report a failure.
void startBackgroundWork(HostContext& host);

}  // namespace talvino
