/*
 * Checks a minisign signature over an update file with libsodium. verifyUpdate takes the
 * public-key file and the signature file, each as Base64 of its whole text, decodes them and
 * parses them line by line into fixed-size fields. verify then checks the key id, the Ed25519
 * signature over the file's BLAKE2b digest, and the global signature over the trusted comment. Any
 * failure inside a stage collapses to that stage's single message.
 */
#include "mac_update/minisign.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <sodium.h>

#include "platform/utf8.h"

namespace talvino::mac_update {

namespace {

// kTrusted keeps its trailing space because the trusted comment is the text after this prefix.
constexpr std::string_view kUntrusted = "untrusted comment:";
constexpr std::string_view kTrusted = "trusted comment: ";

// sodium_init runs once across threads and its result is cached; if it fails, every decode and
// verify fails.
bool sodiumReady() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] { ready = sodium_init() >= 0; });
    return ready;
}

// The lines of a file's text, each without its line end ("\n" or "\r\n"); a last line end adds
// no empty line.
std::vector<std::string_view> linesOf(std::string_view text) {
    // For example, "a\r\nb\n" gives {"a", "b"} and "a\n\nb" gives {"a", "", "b"}.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The text equals its repaired copy only when nothing needed replacing.
bool isUtf8(std::string_view text) { return platform::toValidUtf8(text) == text; }

// Callers check the decoded size first, so at + N never runs past bytes.
template <std::size_t N>
void copyInto(std::array<std::uint8_t, N>& out, const std::string& bytes, std::size_t at) {
    std::memcpy(out.data(), bytes.data() + at, N);
}

}  // namespace

bool decodeBase64(std::string_view text, std::string& out) {
    if (!sodiumReady()) return false;
    // Room for every 4 characters giving 3 bytes, plus 3 spare; 56 characters give a 45-byte
    // buffer, of which a key uses 42.
    out.assign(text.size() / 4 * 3 + 3, '\0');
    std::size_t length = 0;
    const char* end = nullptr;
    // Original alphabet; with no characters to ignore, embedded whitespace makes decoding fail.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                          &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0)
        return false;
    if (end != text.data() + text.size()) return false;  // trailing bytes that are not Base64
    out.resize(length);
    return true;
}

Result<MinisignPublicKey> parsePublicKey(std::string_view text) {
    if (!isUtf8(text)) return fail("the key file is not UTF-8 text");
    std::vector<std::string_view> lines = linesOf(text);
    if (lines.size() != 2) return fail("a key file has two lines");
    if (!lines[0].starts_with(kUntrusted)) return fail("the first line is not an untrusted comment");
    std::string bytes;
    if (!decodeBase64(lines[1], bytes)) return fail("the key line is not Base64");
    // The fields sit at offsets 0, 2 and 10 of these 42 bytes.
    if (bytes.size() != 42) return fail("the key is not 42 bytes long");
    if (bytes[0] != 'E' || bytes[1] != 'd') return fail("the key is not an Ed25519 key");
    MinisignPublicKey key;
    copyInto(key.keyId, bytes, 2);
    copyInto(key.key, bytes, 10);
    return key;
}

Result<MinisignSignature> parseSignature(std::string_view text) {
    if (!isUtf8(text)) return fail("the signature file is not UTF-8 text");
    std::vector<std::string_view> lines = linesOf(text);
    if (lines.size() != 4) return fail("a signature file has four lines");
    if (!lines[0].starts_with(kUntrusted)) return fail("the first line is not an untrusted comment");
    if (!lines[2].starts_with(kTrusted)) return fail("the third line is not a trusted comment");
    std::string bytes, global;
    // Algorithm at offset 0, key id at 2, signature at 10.
    if (!decodeBase64(lines[1], bytes) || bytes.size() != 74) return fail("the signature line is not 74 bytes of Base64");
    if (!decodeBase64(lines[3], global) || global.size() != 64)
        return fail("the global signature is not 64 bytes of Base64");
    MinisignSignature signature;
    copyInto(signature.algorithm, bytes, 0);
    copyInto(signature.keyId, bytes, 2);
    copyInto(signature.signature, bytes, 10);
    signature.trustedComment = std::string(lines[2].substr(kTrusted.size()));
    copyInto(signature.globalSignature, global, 0);
    return signature;
}

Result<Done> verify(const MinisignPublicKey& key, const MinisignSignature& signature, std::span<const std::uint8_t> file) {
    // Every refusal gives the same message, whatever the cause.
    if (!sodiumReady()) return fail(kRefusedSignature);
    // The legacy algorithm ("Ed") signs the raw file; only the pre-hashed one is accepted.
    if (signature.algorithm[0] != 'E' || signature.algorithm[1] != 'D') return fail(kRefusedSignature);
    // A signature made with another key is refused before any cryptography runs.
    if (signature.keyId != key.keyId) return fail(kRefusedSignature);

    // The 64-byte BLAKE2b digest of the whole file is what the signature covers.
    unsigned char digest[crypto_generichash_BYTES_MAX];
    crypto_generichash(digest, sizeof digest, file.data(), file.size(), nullptr, 0);
    if (crypto_sign_verify_detached(signature.signature.data(), digest, sizeof digest, key.key.data()) != 0)
        return fail(kRefusedSignature);

    // The global signature binds the trusted comment to this signature.
    std::vector<unsigned char> signed_(signature.signature.begin(), signature.signature.end());
    signed_.insert(signed_.end(), signature.trustedComment.begin(), signature.trustedComment.end());
    if (crypto_sign_verify_detached(signature.globalSignature.data(), signed_.data(), signed_.size(), key.key.data()) != 0)
        return fail(kRefusedSignature);
    return Done{};
}

Result<Done> verifyUpdate(std::string_view publicKeyBase64, std::string_view signatureBase64,
                          std::span<const std::uint8_t> file) {
    std::string keyText, signatureText;
    // Two layers of Base64: the outer one wraps the whole file, and the key line inside is decoded
    // again by parsePublicKey.
    if (!decodeBase64(publicKeyBase64, keyText)) return fail(kBadPublicKey);
    auto key = parsePublicKey(keyText);
    if (!key) return fail(kBadPublicKey);
    if (!decodeBase64(signatureBase64, signatureText)) return fail(kUnreadableSignature);
    auto signature = parseSignature(signatureText);
    if (!signature) return fail(kUnreadableSignature);
    return verify(key.value(), signature.value(), file);
}

}  // namespace talvino::mac_update
