#pragma once
// Text from the operating system is bytes; the bridge carries JSON strings, which must be UTF-8.
#include <string>
#include <string_view>

namespace talvino::platform {

// The bytes as UTF-8 text, every invalid sequence replaced by U+FFFD (one replacement character
// per maximal ill-formed subpart, as the Unicode standard recommends).
std::string toValidUtf8(std::string_view bytes);

}  // namespace talvino::platform
