#include "host/program.h"

#include "platform/audio_input.h"
#include "production/production.h"

namespace talvino {

// Order matters: RecordingState, SpeechModel, ActiveDownloads.
void registerStates(StateRegistry& states) {
    production::registerProductionStates(states);
}

CommandTable programCommands() {
    CommandTable table;
    for (auto& command : production::productionCommands(platform::systemAudioInput())) table.push_back(std::move(command));
    return table;
}

void startBackgroundWork(HostContext& host) {
    production::startSpeechModelPreload(host);
}

}  // namespace talvino
