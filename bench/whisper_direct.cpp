// whisper_direct MODEL SAMPLES.f32 LANG
// The baseline of the transcription benchmark: whisper.cpp called directly, as its own example
// programs do, with the recognition parameters of the host, on raw 16 kHz float samples. The
// library's command-line program cannot force a single segment, so it would not run the same work.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include <whisper.h>

static void quiet(ggml_log_level, const char*, void*) {}

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: whisper_direct MODEL SAMPLES.f32 LANG\n");
        return 2;
    }
    whisper_log_set(quiet, nullptr);
    std::ifstream in(argv[2], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));

    whisper_context_params cparams = whisper_context_default_params();
    cparams.use_gpu = false;
    cparams.flash_attn = false;
    whisper_context* ctx = whisper_init_from_file_with_params_no_state(argv[1], cparams);
    if (!ctx) return 1;
    whisper_state* state = whisper_init_state(ctx);
    whisper_full_params params = whisper_full_default_params(WHISPER_SAMPLING_GREEDY);
    params.greedy.best_of = 1;
    params.language = argv[3];
    params.single_segment = true;
    params.print_progress = false;
    params.print_timestamps = false;
    params.audio_ctx = 768;
    int status = whisper_full_with_state(ctx, state, params, samples.data(), static_cast<int>(samples.size()));
    for (int i = 0; status == 0 && i < whisper_full_n_segments_from_state(state); ++i)
        std::printf("%s", whisper_full_get_segment_text_from_state(state, i));
    std::printf("\n");
    whisper_free_state(state);
    whisper_free(ctx);
    return status == 0 ? 0 : 1;
}
