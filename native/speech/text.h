#pragma once
// UTF-8 checks for the texts that come out of the recogniser.
#include <string>
#include <string_view>

namespace talvino::speech {

bool isValidUtf8(std::string_view text);

// Removes leading and trailing Unicode white space (every White_Space code point, not only
// ASCII). The text must be valid UTF-8.
std::string trimWhiteSpace(std::string_view text);

}  // namespace talvino::speech
