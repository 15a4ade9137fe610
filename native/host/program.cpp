#include "host/program.h"

#include "host/device_info.h"
#include "mac_update/command.h"
#include "platform/audio_input.h"
#include "production/production.h"
#include "resources/resources.h"

namespace talvino {

namespace {

// Runs on a runtime thread after the speech model's file was installed and registered: the speech
// module empties the SpeechModel slot and starts a new preload here, so that the next
// transcription uses the new model.
void onSpeechModelInstalled(HostContext& host) {
    production::reloadSpeechModel(host);
}

void add(CommandTable& table, CommandTable commands) {
    for (Command& command : commands) table.push_back(std::move(command));
}

}  // namespace

// Order matters: RecordingState, SpeechModel, ActiveDownloads.
void registerStates(StateRegistry& states) {
    production::registerProductionStates(states);
    states.manage<resources::ActiveDownloads>();
}

CommandTable programCommands(std::shared_ptr<platform::AudioInput> input) {
    CommandTable table;
    table.push_back(deviceInfoCommand());
    add(table, production::productionCommands(input ? std::move(input) : platform::systemAudioInput()));
    add(table, resources::commands(onSpeechModelInstalled));
    table.push_back(mac_update::installCommand());
    return table;
}

void startBackgroundWork(HostContext& host) {
    production::startSpeechModelPreload(host);
}

}  // namespace talvino
