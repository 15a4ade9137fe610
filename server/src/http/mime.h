#pragma once
#include <string_view>

namespace talvino::server {

// Content type announced for a file, from its name's extension.
std::string_view contentTypeFor(std::string_view fileName);

}  // namespace talvino::server
