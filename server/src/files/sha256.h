#pragma once
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace talvino::server {

// SHA-256 as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
// Of the whole file behind an open handle, read from its start; nothing when reading fails or
// `cancel` becomes true meanwhile.
std::optional<std::string> sha256HexOfFile(int descriptor, const std::atomic<bool>* cancel = nullptr);

}  // namespace talvino::server
