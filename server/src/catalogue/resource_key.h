#pragma once
// Resource keys: relative paths of slash-separated components, each non-empty, not beginning with
// a dot, made only of a-z, 0-9, ".", "_" and "-". Such a key can never name a place outside the
// resources directory, so it is safe to join to it.
#include <string_view>

namespace talvino::server {

bool isValidResourceKey(std::string_view key);

}  // namespace talvino::server
