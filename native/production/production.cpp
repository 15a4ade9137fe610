#include "production/production.h"

#include "production/resample.h"
#include "production/transcription.h"
#include "resources/resources.h"

namespace talvino::production {

namespace {

ModelPathResolver modelPathOf(const Settings& settings) {
    return [settings] { return speechModelPath(settings); };
}

Result<std::string> stopAndTranscribe(HostContext& host, const CaptureLimits& limits, const std::string& language) {
    auto audio = stopRecording(host.states.get<RecordingState>(), limits);
    if (!audio) return fail(audio.error());
    const CapturedAudio& captured = audio.value();
    // Under a quarter of a second there is nothing worth recognising; loudness is not judged.
    if (captured.samples.size() < captured.sampleRate / 4) return fail("no_speech");
    const std::vector<float> samples16k = resampleTo16k(captured.samples, captured.sampleRate);

    auto model = obtainModel(host.states.get<SpeechModel>(), modelPathOf(host.settings));
    if (!model) return fail(model.error());
    return transcribe(*model.value(), samples16k, language);
}

Result<Reply> nothing(Result<Done> done) {
    if (!done) return fail(done.error());
    return Reply(nlohmann::json(nullptr));
}

}  // namespace

void registerProductionStates(StateRegistry& states) {
    states.manage<RecordingState>();
    states.manage<SpeechModel>();
}

Result<std::filesystem::path> speechModelPath(const Settings& settings) {
    return resources::resourcePath(settings, resources::kModelKey);
}

CommandTable productionCommands(std::shared_ptr<platform::AudioInput> input, CaptureLimits limits) {
    CommandTable table;
    table.push_back(Command{"list_input_devices", {}, Runs::MainThread, [input](Call&) -> Result<Reply> {
                                return Reply(nlohmann::json(listInputDevices(*input)));
                            }});
    table.push_back(Command{"start_recording",
                            {ArgSpec{"device", ArgType::OptionalString}},
                            Runs::MainThread,
                            [input, limits](Call& call) -> Result<Reply> {
                                return nothing(startRecording(call.host.states.get<RecordingState>(), input,
                                                              call.optionalString("device"), limits));
                            }});
    table.push_back(Command{"cancel_recording", {}, Runs::MainThread, [](Call& call) -> Result<Reply> {
                                cancelRecording(call.host.states.get<RecordingState>());
                                return Reply(nlohmann::json(nullptr));
                            }});
    table.push_back(Command{"stop_recording_and_transcribe",
                            {ArgSpec{"lang", ArgType::String}},
                            Runs::MainThread,
                            [limits](Call& call) -> Result<Reply> {
                                auto text = stopAndTranscribe(call.host, limits, call.string("lang"));
                                if (!text) return fail(text.error());
                                return Reply(nlohmann::json(text.value()));
                            }});
    return table;
}

void startSpeechModelPreload(HostContext& host) {
    startModelPreload(host.states.shared<SpeechModel>(), modelPathOf(host.settings));
}

void reloadSpeechModel(HostContext& host) {
    emptySpeechModel(host.states.get<SpeechModel>());
    startSpeechModelPreload(host);
}

}  // namespace talvino::production
