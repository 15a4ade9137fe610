#!/usr/bin/env bash
# bench/speech.sh [BUILD_DIR]
# 1. Resampling 12 s of 48 kHz audio (Google Benchmark, against a copy of the same samples).
# 2. Transcribing a 10 s recording through our host (talvino-cmd, the recording replayed as the
#    microphone) as a ratio to whisper.cpp called directly (bench/whisper_direct.cpp) on the same
#    model, samples and recognition parameters; both times include process start and model
#    loading. Target: <= 1.05.
#    The model is a generated random-weights model with the dimensions of the "base" size, so that
#    recognition rather than process start-up is what is timed, or TALVINO_BENCH_MODEL (e.g. a
#    real ggml-small.bin).
set -euo pipefail
build=${1:-build}
cd "$(dirname "$0")/.."
cmake --build "$build" --target resample_bench whisper_direct talvino-cmd-test whisper-test-model -j "$(nproc)" >/dev/null

echo "== resampling 12 s at 48 kHz"
"$build/native/resample_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

model=${TALVINO_BENCH_MODEL:-}
if [ -z "$model" ]; then
  model=$build/test-data/whisper-bench-model.bin
  mkdir -p "$(dirname "$model")"
  "$build/native/whisper-test-model" "$model" 512 8 6
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/app.talvino.desktop/resources/whisper"
cp "$model" "$work/data/app.talvino.desktop/resources/whisper/ggml-small.bin"
text="Bonjour à tous. Aujourd'hui nous allons apprendre les jours de la semaine et les mois de l'année."
espeak-ng -v fr -w "$work/speech.wav" "$text"
# Exactly 10 s at 16 kHz for both sides, so that the recogniser sees identical samples and does
# identical work (resampling has its own benchmark above).
sox "$work/speech.wav" "$work/padded.wav" pad 0 10
sox "$work/padded.wav" -r 16000 -b 16 "$work/mic.wav" trim 0 10
sox "$work/mic.wav" -t f32 "$work/direct.f32"

ours() {
    XDG_DATA_HOME="$work/data" TALVINO_AUDIO_FILE="$work/mic.wav" "$build/native/talvino-cmd-test" \
        start_recording '{}' stop_recording_and_transcribe '{"lang":"fr"}' >/dev/null
}
theirs() {
    "$build/native/whisper_direct" "$model" "$work/direct.f32" fr >/dev/null
}
seconds() { local start end; start=$(date +%s.%N); "$@"; end=$(date +%s.%N); awk "BEGIN {print $end - $start}"; }
# The fastest run: other work on the machine only ever adds time.
fastest() { sort -n | head -1; }

runs=7
ours_times=(); theirs_times=()
for _ in $(seq $runs); do  # alternate, so that load changes hit both sides alike
    ours_times+=("$(seconds ours)")
    theirs_times+=("$(seconds theirs)")
done
ours_best=$(printf '%s\n' "${ours_times[@]}" | fastest)
theirs_best=$(printf '%s\n' "${theirs_times[@]}" | fastest)
ratio=$(awk "BEGIN {print $ours_best / $theirs_best}")
printf '== transcription of 10 s: host %.3f s, whisper.cpp directly %.3f s, ratio %.3f (target <= 1.05)\n' \
    "$ours_best" "$theirs_best" "$ratio"
