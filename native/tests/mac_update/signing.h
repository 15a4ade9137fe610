/*
 * Builds test fixtures by running the real minisign command-line program. MinisignKeys generates a
 * key pair into its own directory and signs byte strings through a scratch file there, returning
 * the text of the .minisig file. TempDir makes a unique directory and deletes it, with its
 * contents, when it is destroyed. slurp, spit and base64 move bytes between files, strings and the
 * Base64 form the updater settings carry. run throws when a shell command exits nonzero, so a
 * failed minisign call stops the test at once.
 */
#pragma once
// Key pairs and signatures made by the real minisign program, in a private temporary directory.
#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace talvino::testing {

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void spit(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the bytes are on
    // disk when spit returns; missing parent folders are created first.
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string base64(const std::string& bytes) {
    // sodium_base64_ENCODED_LEN counts the NUL that sodium_bin2base64 writes at the end, so the
    // buffer is one byte longer than the Base64 text.
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating NUL
    return out;
}

inline void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

class MinisignKeys {
public:
    explicit MinisignKeys(const std::filesystem::path& dir) : dir_(dir) {
        std::filesystem::create_directories(dir_);
        // -W makes a secret key without a password, so sign() can run minisign with its input
        // taken from /dev/null.
        run("minisign -G -W -p '" + pub().string() + "' -s '" + sec().string() + "' >/dev/null");
    }

    std::filesystem::path pub() const { return dir_ / "update.pub"; }
    std::filesystem::path sec() const { return dir_ / "update.key"; }
    // The setting's form: the Base64 of the public-key file.
    std::string publicKeyBase64() const { return base64(slurp(pub())); }

    // The text of the signature file minisign makes for these bytes.
    std::string sign(const std::string& bytes, bool legacy = false, const std::string& trusted = "Talvino 2.4.0") const {
        std::filesystem::path file = dir_ / "signed.bin";
        spit(file, bytes);
        // Every call signs through the same scratch file, so the previous call's signature is
        // deleted before minisign writes the new one that is read back below.
        std::filesystem::remove(dir_ / "signed.bin.minisig");
        // -l asks minisign for a legacy signature of the raw bytes rather than of their hash;
        // `trusted` goes inside single quotes, so it must not contain one.
        run("minisign -S " + std::string(legacy ? "-l " : "") + "-s '" + sec().string() + "' -m '" + file.string() +
            "' -t '" + trusted + "' </dev/null >/dev/null");
        return slurp(dir_ / "signed.bin.minisig");
    }

private:
    std::filesystem::path dir_;
};

// A fresh temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvino-update-test-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place and creates the directory, which is
        // why the pattern is passed as a mutable string.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // Owner permissions are restored on the top directory so that remove_all can delete its
        // entries; errors are ignored because a destructor must not throw.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace talvino::testing
