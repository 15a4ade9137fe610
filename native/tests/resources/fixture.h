#pragma once
// Shared by the resource tests: a private data home (so nothing touches the real one), settings
// that point at a loopback server, and small file helpers.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sodium.h>

#include "bridge/command.h"
#include "host/settings.h"

namespace talvino::testing {

// Points XDG_DATA_HOME at a fresh temporary directory for the lifetime of the object.
class TempDataHome {
public:
    TempDataHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "talvino-res-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    }
    ~TempDataHome() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path resources() const { return dir_ / "app.talvino.test" / "resources"; }

private:
    std::filesystem::path dir_;
};

inline Settings testSettings(const std::string& serverBase = "http://127.0.0.1:1") {
    Settings settings;
    settings.productName = "Talvino";
    settings.version = "2.3.4";
    settings.appIdentifier = "app.talvino.test";
    settings.serverBase = serverBase;
    return settings;
}

// Bytes that differ from position to position, zeros and high bytes included.
inline std::string patternBytes(std::size_t length, unsigned seed = 1) {
    std::string bytes(length, '\0');
    unsigned state = seed;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 16);
    }
    return bytes;
}

inline std::string sha256Hex(const std::string& bytes) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

// The bytes of a reply or a read resource, as text for comparisons.
inline std::string asText(std::span<const std::uint8_t> bytes) { return std::string(bytes.begin(), bytes.end()); }
inline std::string asText(const SharedBytes& bytes) { return asText(bytes.span()); }

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace talvino::testing
