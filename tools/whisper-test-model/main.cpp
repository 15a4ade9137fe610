// whisper-test-model OUTPUT [WIDTH HEADS LAYERS]
// Writes a speech-recognition model with random weights in whisper.cpp's own model file format:
// the multilingual vocabulary size (so the library sees 99 languages) and, by default, one
// encoder and one decoder layer, 64 wide. It recognises nothing, but the real library loads it
// and runs complete recognition passes on it in a moment, which is what the tests need; no real
// model is ever downloaded for them. The benchmark asks for the dimensions of a real model
// (512 8 6 are those of the "base" size) so that recognition, not start-up, dominates its timing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <ggml.h>

namespace {

constexpr std::int32_t kVocab = 51865;        // multilingual vocabulary, special tokens included
constexpr std::int32_t kWrittenTokens = 50257;  // text tokens; the library names the specials itself
constexpr std::int32_t kAudioCtx = 1500;
constexpr std::int32_t kTextCtx = 448;
constexpr std::int32_t kMels = 80;
constexpr std::int32_t kFftBins = 201;
constexpr std::int32_t kFtypeF16 = 1;
constexpr std::uint32_t kMagic = 0x67676d6c;  // "ggml"

enum class Kind { Weight, Gain, Bias };

class Writer {
public:
    explicit Writer(const std::string& path) : out_(path, std::ios::binary), random_(20260115) {}
    bool ok() const { return static_cast<bool>(out_); }

    void i32(std::int32_t v) { out_.write(reinterpret_cast<const char*>(&v), sizeof v); }
    void u32(std::uint32_t v) { out_.write(reinterpret_cast<const char*>(&v), sizeof v); }
    void text(const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        out_.write(s.data(), static_cast<std::streamsize>(s.size()));
    }
    void floats(const std::vector<float>& v) {
        out_.write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size() * sizeof(float)));
    }

    // One tensor: dimensions (fastest first), name, then the data as F16 or F32.
    void tensor(const std::string& name, std::vector<std::int32_t> shape, bool f16, Kind kind) {
        std::size_t count = 1;
        for (auto n : shape) count *= static_cast<std::size_t>(n);
        std::vector<float> values(count);
        std::normal_distribution<float> weight(0.0f, 0.02f);
        for (auto& v : values) v = kind == Kind::Gain ? 1.0f : kind == Kind::Bias ? 0.0f : weight(random_);

        i32(static_cast<std::int32_t>(shape.size()));
        i32(static_cast<std::int32_t>(name.size()));
        i32(f16 ? 1 : 0);
        for (auto n : shape) i32(n);
        out_.write(name.data(), static_cast<std::streamsize>(name.size()));
        if (!f16) return floats(values);
        std::vector<ggml_fp16_t> halves(count);
        ggml_fp32_to_fp16_row(values.data(), halves.data(), static_cast<std::int64_t>(count));
        out_.write(reinterpret_cast<const char*>(halves.data()), static_cast<std::streamsize>(count * sizeof(ggml_fp16_t)));
    }

    void melFilters() {
        i32(kMels);
        i32(kFftBins);
        std::uniform_real_distribution<float> gain(0.0f, 0.01f);
        std::vector<float> filters(static_cast<std::size_t>(kMels * kFftBins));
        for (auto& f : filters) f = gain(random_);
        floats(filters);
    }

private:
    std::ofstream out_;
    std::mt19937 random_;
};

// Texts the decoder looks up by name: the blank (" ") and the non-speech tokens it may suppress,
// each alone and after a space.
std::vector<std::string> lookedUpTokens() {
    const char* nonSpeech[] = {"\"", "#", "(", ")", "*", "+", "/", ":", ";", "<", "=", ">", "@", "[", "\\", "]",
                               "^", "_", "`", "{", "|", "}", "~", "「", "」", "『", "』", "<<", ">>", "<<<", ">>>",
                               "--", "---", "-(", "-[", "('", "(\"", "((", "))", "(((", ")))", "[[", "]]", "{{",
                               "}}", "♪♪", "♪♪♪", "♩", "♪", "♫", "♬", "♭", "♮", "♯"};
    std::vector<std::string> tokens = {" ", " -", " '"};
    for (const char* t : nonSpeech) {
        tokens.push_back(t);
        tokens.push_back(std::string(" ") + t);
    }
    return tokens;
}

// A distinct lower-case word for every other token, so that recognised text is plain ASCII.
std::string wordFor(std::int32_t id) {
    std::string word = " ";
    do {
        word += static_cast<char>('a' + id % 26);
        id /= 26;
    } while (id > 0);
    return word;
}

void block(Writer& w, const std::string& prefix, const std::string& attention, std::int32_t s) {
    w.tensor(prefix + attention + "_ln.weight", {s}, false, Kind::Gain);
    w.tensor(prefix + attention + "_ln.bias", {s}, false, Kind::Bias);
    w.tensor(prefix + attention + ".query.weight", {s, s}, true, Kind::Weight);
    w.tensor(prefix + attention + ".query.bias", {s}, false, Kind::Bias);
    w.tensor(prefix + attention + ".key.weight", {s, s}, true, Kind::Weight);
    w.tensor(prefix + attention + ".value.weight", {s, s}, true, Kind::Weight);
    w.tensor(prefix + attention + ".value.bias", {s}, false, Kind::Bias);
    w.tensor(prefix + attention + ".out.weight", {s, s}, true, Kind::Weight);
    w.tensor(prefix + attention + ".out.bias", {s}, false, Kind::Bias);
}

void mlp(Writer& w, const std::string& prefix, std::int32_t s) {
    w.tensor(prefix + "mlp_ln.weight", {s}, false, Kind::Gain);
    w.tensor(prefix + "mlp_ln.bias", {s}, false, Kind::Bias);
    w.tensor(prefix + "mlp.0.weight", {s, 4 * s}, true, Kind::Weight);
    w.tensor(prefix + "mlp.0.bias", {4 * s}, false, Kind::Bias);
    w.tensor(prefix + "mlp.2.weight", {4 * s, s}, true, Kind::Weight);
    w.tensor(prefix + "mlp.2.bias", {s}, false, Kind::Bias);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 5) {
        std::fprintf(stderr, "usage: whisper-test-model OUTPUT [WIDTH HEADS LAYERS]\n");
        return 2;
    }
    const std::int32_t s = argc == 5 ? std::atoi(argv[2]) : 64;
    const std::int32_t heads = argc == 5 ? std::atoi(argv[3]) : 1;
    const std::int32_t layers = argc == 5 ? std::atoi(argv[4]) : 1;
    if (s <= 0 || heads <= 0 || layers <= 0 || s % heads != 0) {
        std::fprintf(stderr, "whisper-test-model: WIDTH, HEADS and LAYERS must be positive, WIDTH a multiple of HEADS\n");
        return 2;
    }
    Writer w(argv[1]);
    if (!w.ok()) {
        std::fprintf(stderr, "whisper-test-model: cannot write %s\n", argv[1]);
        return 1;
    }

    w.u32(kMagic);
    for (std::int32_t v : {kVocab, kAudioCtx, s, heads, layers, kTextCtx, s, heads, layers, kMels, kFtypeF16})
        w.i32(v);
    w.melFilters();

    std::vector<std::string> tokens = lookedUpTokens();
    for (auto id = static_cast<std::int32_t>(tokens.size()); id < kWrittenTokens; ++id) tokens.push_back(wordFor(id));
    w.i32(kWrittenTokens);
    for (const auto& token : tokens) w.text(token);

    // The processor's convolution needs F16 kernels; its biases and the positional embeddings
    // stay F32, as in the real models.
    w.tensor("encoder.positional_embedding", {s, kAudioCtx}, false, Kind::Weight);
    w.tensor("encoder.conv1.weight", {3, kMels, s}, true, Kind::Weight);
    w.tensor("encoder.conv1.bias", {1, s}, false, Kind::Bias);
    w.tensor("encoder.conv2.weight", {3, s, s}, true, Kind::Weight);
    w.tensor("encoder.conv2.bias", {1, s}, false, Kind::Bias);
    w.tensor("encoder.ln_post.weight", {s}, false, Kind::Gain);
    w.tensor("encoder.ln_post.bias", {s}, false, Kind::Bias);
    for (int layer = 0; layer < layers; ++layer) {
        const std::string prefix = "encoder.blocks." + std::to_string(layer) + ".";
        mlp(w, prefix, s);
        block(w, prefix, "attn", s);
    }

    w.tensor("decoder.positional_embedding", {s, kTextCtx}, false, Kind::Weight);
    w.tensor("decoder.token_embedding.weight", {s, kVocab}, true, Kind::Weight);
    w.tensor("decoder.ln.weight", {s}, false, Kind::Gain);
    w.tensor("decoder.ln.bias", {s}, false, Kind::Bias);
    for (int layer = 0; layer < layers; ++layer) {
        const std::string prefix = "decoder.blocks." + std::to_string(layer) + ".";
        mlp(w, prefix, s);
        block(w, prefix, "attn", s);
        block(w, prefix, "cross_attn", s);
    }
    return w.ok() ? 0 : 1;
}
