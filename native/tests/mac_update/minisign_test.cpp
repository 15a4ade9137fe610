// Minisign verification against signatures made by the real minisign program, and the
// talvino-update-verify tool that the release flow runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <span>

#include "mac_update/minisign.h"
#include "tests/mac_update/signing.h"

namespace talvino::mac_update {
namespace {

using namespace talvino::testing;

// Views a string's bytes as the unsigned span that verifyUpdate takes, without copying; the span
// is valid only while `text` lives unchanged.
std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Replaces the line at `index` (0-based) of a signature file's text.
std::string withLine(const std::string& text, std::size_t index, const std::string& line) {
    std::istringstream in(text);
    std::string current, out;
    // Every line is written back with "\n", so a text without a final newline gains one, and an
    // index past the last line leaves the text unchanged.
    for (std::size_t i = 0; std::getline(in, current); ++i) out += (i == index ? line : current) + "\n";
    return out;
}

std::string lineOf(const std::string& text, std::size_t index) {
    std::istringstream in(text);
    std::string current;
    for (std::size_t i = 0; std::getline(in, current); ++i)
        if (i == index) return current;
    return "";
}

// Members are initialised in declaration order, so `dir` must stay before `keys`, whose directory
// lies under it.
class Minisign : public ::testing::Test {
protected:
    TempDir dir;
    MinisignKeys keys{dir.path() / "publisher"};
    // The two-argument std::string constructor keeps the embedded NUL before the 0xff byte, which
    // a plain literal would cut off.
    std::string file = "Talvino 2.4.0\n" + std::string(5000, '\x7f') + std::string("\0\xff", 2);
};

TEST_F(Minisign, AcceptsOnlyAnIntactPreHashedSignatureOfTheRightKey) {
    MinisignKeys other(dir.path() / "other");
    const std::string good = keys.sign(file);
    std::string flipped = file;
    // Byte 100 lies in the run of 0x7f bytes; flipping its low bit makes it 0x7e.
    flipped[100] ^= 0x01;
    // A signature line whose last signature byte is changed.
    std::string raw;
    // The signature line decodes to a 2-byte algorithm tag, an 8-byte key id and a 64-byte
    // signature, 74 bytes in all, so index 73 is the last signature byte.
    ASSERT_TRUE(decodeBase64(lineOf(good, 1), raw));
    raw[73] ^= 0x01;

    struct Case {
        const char* name;
        std::string signature;
        std::string file;
        bool accepted;
    } cases[] = {
        {"pre-hashed signature of the file", good, file, true},
        {"legacy signature of the raw file", keys.sign(file, true), file, false},
        {"signature of another key", other.sign(file), file, false},
        {"one byte of the file flipped", good, flipped, false},
        {"trusted comment altered", withLine(good, 2, "trusted comment: Talvino 9.9.9"), file, false},
        {"signature bytes altered", withLine(good, 1, base64(raw)), file, false},
        {"global signature of another signature", withLine(good, 3, lineOf(keys.sign(file + "x"), 3)), file, false},
        {"empty file signed, other file given", keys.sign(""), file, false},
    };
    // Every rejection must give one and the same sentence, so a wrong key, file, comment or
    // signature cannot be told apart by the message.
    for (const Case& c : cases) {
        // The key and the signature are passed as the Base64 of their whole files, the form the
        // setting and the feed carry.
        auto verified = verifyUpdate(keys.publicKeyBase64(), base64(c.signature), bytesOf(c.file));
        if (c.accepted) {
            EXPECT_TRUE(verified.ok()) << c.name << ": " << verified.error();
        } else {
            // ASSERT stops the loop before error() is compared for a case that was wrongly
            // accepted.
            ASSERT_FALSE(verified.ok()) << c.name;
            EXPECT_EQ(verified.error(), "Signature de la mise à jour invalide : fichier refusé") << c.name;
        }
    }
}

// Unusable inputs get their own sentences: "Clé publique invalide" for the key and "Signature
// illisible" for the signature, unlike the single sentence for a valid but wrong signature.
TEST_F(Minisign, UnusableKeysAndSignaturesHaveTheirOwnSentences) {
    const std::string good = keys.sign(file);
    const std::string keyFile = slurp(keys.pub());
    struct Case {
        const char* name;
        std::string key;
        std::string signature;
        const char* error;
    } cases[] = {
        {"key not Base64", "pas de la base 64 !", base64(good), "Clé publique invalide"},
        {"key file of one line", base64(lineOf(keyFile, 1)), base64(good), "Clé publique invalide"},
        {"key of the wrong length", base64(withLine(keyFile, 1, base64("Ed12345678"))), base64(good), "Clé publique invalide"},
        {"key not UTF-8", base64("untrusted comment: \xff\n" + lineOf(keyFile, 1) + "\n"), base64(good), "Clé publique invalide"},
        {"signature not Base64", keys.publicKeyBase64(), "%%%", "Signature illisible"},
        {"signature of three lines", keys.publicKeyBase64(), base64(lineOf(good, 0) + "\n" + lineOf(good, 1) + "\n" + lineOf(good, 2) + "\n"), "Signature illisible"},
        {"signature not UTF-8", keys.publicKeyBase64(), base64(withLine(good, 0, "untrusted comment: \xc3")), "Signature illisible"},
        {"signature line too short", keys.publicKeyBase64(), base64(withLine(good, 1, base64("EDshort"))), "Signature illisible"},
        {"no trusted comment", keys.publicKeyBase64(), base64(withLine(good, 2, "comment: x")), "Signature illisible"},
    };
    // The file never changes between cases, so only the key or the signature decides which
    // sentence comes back.
    for (const Case& c : cases) {
        auto verified = verifyUpdate(c.key, c.signature, bytesOf(file));
        ASSERT_FALSE(verified.ok()) << c.name;
        EXPECT_EQ(verified.error(), c.error) << c.name;
    }
}

TEST_F(Minisign, KeyFileAndSignatureWithWindowsLineEndsStillRead) {
    std::string good = keys.sign(file), crlf;
    // Every "\n" becomes "\r\n", so each line the parser reads ends with a carriage return it must
    // drop before decoding.
    for (char c : good) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_TRUE(verifyUpdate(keys.publicKeyBase64(), base64(crlf), bytesOf(file)).ok());
}

struct ToolRun {
    int status;
    std::string output;  // standard output and error together
};

// Runs the built verify tool with key, signature and path as single-quoted shell arguments and its
// error output merged into the output read back; status is the exit code, or -1 when the tool did
// not exit normally.
ToolRun runVerify(const std::string& key, const std::string& signature, const std::filesystem::path& file) {
    std::string command = std::string(TALVINO_UPDATE_VERIFY) + " '" + key + "' '" + signature + "' '" + file.string() + "' 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the tool and returns its wait status, which WIFEXITED and WEXITSTATUS then
    // decode.
    int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST_F(Minisign, TheVerifyToolIsSilentOnSuccessAndSaysWhyOtherwise) {
    const std::filesystem::path path = dir.path() / "Talvino_2.4.0.tar.zst";
    spit(path, file);
    const std::string signature = base64(keys.sign(file));

    ToolRun ok = runVerify(keys.publicKeyBase64(), signature, path);
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.output, "");

    // The file on disk gains one byte while the signature stays that of the original, so the tool
    // must refuse it with status 1.
    spit(path, file + "!");
    ToolRun tampered = runVerify(keys.publicKeyBase64(), signature, path);
    EXPECT_EQ(tampered.status, 1);
    EXPECT_EQ(tampered.output, "Signature de la mise à jour invalide : fichier refusé\n");

    // "AAAA" is valid Base64 but far too short to be a key file, so the tool blames the key rather
    // than the signature.
    ToolRun badKey = runVerify("AAAA", signature, path);
    EXPECT_EQ(badKey.status, 1);
    EXPECT_EQ(badKey.output, "Clé publique invalide\n");

    // For a missing file only the path's presence in the message is checked, not its wording.
    ToolRun missing = runVerify(keys.publicKeyBase64(), signature, dir.path() / "absent");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("absent"), std::string::npos);
}

}  // namespace
}  // namespace talvino::mac_update
