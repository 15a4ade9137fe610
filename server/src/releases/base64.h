#pragma once
#include <string>
#include <string_view>

namespace talvino::server {

// Standard Base64 with padding.
std::string toBase64(std::string_view bytes);

}  // namespace talvino::server
