#include "host/program.h"

#include "host/device_info.h"

namespace talvino {

// Order matters: RecordingState, SpeechModel, ActiveDownloads.
void registerStates(StateRegistry& states) {
    (void)states;
}

CommandTable programCommands() {
    CommandTable table;
    table.push_back(deviceInfoCommand());
    return table;
}

void startBackgroundWork(HostContext& host) {
    (void)host;
}

}  // namespace talvino
