// The model slot with the real whisper.cpp library and the generated test model.
#include "speech/speech_model.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "speech/transcription.h"

namespace talvino::speech {
namespace {

namespace fs = std::filesystem;

// Fixture around a single ProcessState<SpeechModel> slot and a per-process temporary directory.
// The generated test model is copied into it, or arbitrary bytes are written there, and the
// directory is removed when the test ends.
class SpeechModelTest : public ::testing::Test {
protected:
    SpeechModelTest() : dir(fs::temp_directory_path() / ("talvino-model-" + std::to_string(::getpid()))) {
        fs::create_directories(dir);
    }
    ~SpeechModelTest() override { fs::remove_all(dir); }

    // Wraps a path as a ModelSource, the callable obtainModel consults for the file to load.
    ModelSource at(fs::path path) { return modelFileAt(std::move(path)); }
    fs::path installed(const std::string& name) {
        fs::copy_file(TALVINO_TEST_MODEL, dir / name, fs::copy_options::overwrite_existing);
        return dir / name;
    }
    fs::path written(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    // True only when the slot can be locked and holds a loaded context; a slot that cannot be
    // locked also reads as not loaded.
    bool loaded() {
        auto guard = state.lock();
        return guard && guard.value()->loaded != nullptr;
    }

    fs::path dir;
    ProcessState<SpeechModel> state;
};

TEST_F(SpeechModelTest, LoadsTheModelOnceAndSharesIt) {
    auto first = obtainModel(state, at(installed("ggml-small.bin")));
    ASSERT_TRUE(first.ok()) << first.error();
    // A source that throws proves the second call never asks for a path once a model is loaded.
    auto unused = []() -> Result<ModelFile> { throw std::logic_error("a loaded model needs no path"); };
    auto second = obtainModel(state, unused);
    ASSERT_TRUE(second.ok());
    // Both calls return the same shared handle, not two loaded copies.
    EXPECT_EQ(first.value(), second.value());
}

TEST_F(SpeechModelTest, EachUnusableFileGivesItsError) {
    fs::create_directories(dir / "folder.bin");
    // A path to a real model file with an embedded NUL byte and extra text after it.
    std::string nulPath = installed("real.bin").native() + std::string(1, '\0') + "tail";
    std::string model;
    {
        std::ifstream in(TALVINO_TEST_MODEL, std::ios::binary);
        model.assign(std::istreambuf_iterator<char>(in), {});
    }
    struct Case {
        ModelSource path;
        std::string error;
    };
    // A missing file and a directory both map to model_missing. A failing source's error is passed
    // through unchanged. The two odd paths are refused with their own model_load messages.
    const Case cases[] = {
        {at(dir / "absent.bin"), "model_missing"},
        {at(dir / "folder.bin"), "model_missing"},
        {[] { return Result<ModelFile>(fail("disk: no data directory")); }, "disk: no data directory"},
        {at(installed("mod\xE8le.bin")), "model_load: invalid path"},
        {at(fs::path(nulPath)), "model_load: path contains a NUL byte"},
    };
    for (const auto& c : cases) {
        auto result = obtainModel(state, c.path);
        ASSERT_FALSE(result.ok()) << c.error;
        EXPECT_EQ(result.error(), c.error);
    }

    // Plain text, a model cut in half and an empty file all fail with model_load followed by some
    // detail, and none of them leaves a context in the slot.
    for (auto corrupt : {written("text.bin", "this is not a model"), written("cut.bin", model.substr(0, model.size() / 2)),
                         written("empty.bin", "")}) {
        auto result = obtainModel(state, at(corrupt));
        ASSERT_FALSE(result.ok()) << corrupt;
        EXPECT_EQ(result.error().rfind("model_load: ", 0), 0u) << result.error();
        EXPECT_GT(result.error().size(), std::string("model_load: ").size());
        EXPECT_FALSE(loaded());
    }
    // Nothing was kept from the failures: the next call loads the good file.
    EXPECT_TRUE(obtainModel(state, at(installed("ggml-small.bin"))).ok());
}

TEST_F(SpeechModelTest, EmptyingTheSlotKeepsRunningTranscriptionsWorking) {
    auto model = obtainModel(state, at(installed("ggml-small.bin")));
    ASSERT_TRUE(model.ok());
    // Emptying the slot only drops the slot's reference; the handle still held in model keeps its
    // context alive.
    emptySpeechModel(state);
    EXPECT_FALSE(loaded());
    // The held reference still owns a working context.
    auto text = transcribe(*model.value(), std::vector<float>(16000, 0.0f), "en");
    EXPECT_TRUE(text.ok()) << text.error();

    auto reloaded = obtainModel(state, at(installed("ggml-small.bin")));
    ASSERT_TRUE(reloaded.ok());
    // The reload builds a new context rather than returning the one still held by model.
    EXPECT_NE(reloaded.value(), model.value());
}

TEST_F(SpeechModelTest, PreloadFillsTheSlotInTheBackground) {
    // The slot is created behind a shared_ptr because startModelPreload takes it that way and
    // fills it in the background.
    auto shared = std::make_shared<ProcessState<SpeechModel>>();
    startModelPreload(shared, at(installed("ggml-small.bin")));
    auto filled = [&] {
        auto guard = shared->lock();
        return guard && guard.value()->loaded != nullptr;
    };
    // Polls up to 1000 times at 10 ms, about ten seconds, for the background load to finish.
    for (int i = 0; i < 1000 && !filled(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(filled());
    auto unused = []() -> Result<ModelFile> { throw std::logic_error("a preloaded model needs no path"); };
    EXPECT_TRUE(obtainModel(*shared, unused).ok());

    auto silent = std::make_shared<ProcessState<SpeechModel>>();
    startModelPreload(silent, at(dir / "absent.bin"));  // fails without a word; the next call reports it
    EXPECT_EQ(obtainModel(*silent, at(dir / "absent.bin")).error(), "model_missing");
}

TEST_F(SpeechModelTest, UnusableSlotIsLocked) {
    // Throwing while the lock guard is alive leaves the slot unusable: the later obtainModel gets
    // state_locked even with a good file.
    EXPECT_THROW(
        {
            auto guard = state.lock();
            throw std::runtime_error("abnormal end while loading");
        },
        std::runtime_error);
    EXPECT_EQ(obtainModel(state, at(installed("ggml-small.bin"))).error(), "state_locked");
    emptySpeechModel(state);  // does nothing, fails nothing
}

TEST_F(SpeechModelTest, RecognitionOfAnEmptyInputFails) {
    auto model = obtainModel(state, at(installed("ggml-small.bin")));
    ASSERT_TRUE(model.ok());
    // An empty sample vector is refused with a recognition error rather than returning empty text.
    auto text = transcribe(*model.value(), {}, "fr");
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().rfind("recognition: ", 0), 0u) << text.error();
}

}  // namespace
}  // namespace talvino::speech
