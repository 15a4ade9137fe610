/*
 * Pulls the platform UUID out of I/O registry text by scanning line by line for the quoted
 * IOPlatformUUID key.
 */
#include <string>

#include "platform/system_identity.h"

namespace talvino::platform {

Result<std::string> platformUuidFromIoreg(std::string_view output) {
    constexpr std::string_view kKey = "\"IOPlatformUUID\"";
    std::size_t lineStart = 0;
    while (lineStart < output.size()) {
        std::size_t lineEnd = output.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = output.size();
        std::string_view line = output.substr(lineStart, lineEnd - lineStart);
        // Steps past the newline; when the last line has none, this ends the loop.
        lineStart = lineEnd + 1;

        std::size_t key = line.find(kKey);
        if (key == std::string_view::npos) continue;
        std::string_view rest = line.substr(key + kKey.size());
        std::size_t equals = rest.find('=');
        if (equals == std::string_view::npos) continue;
        rest = rest.substr(equals + 1);
        std::size_t open = rest.find('"');
        if (open == std::string_view::npos) continue;
        std::size_t close = rest.find('"', open + 1);
        // An empty value or a missing closing quote skips the line rather than failing.
        if (close == std::string_view::npos || close == open + 1) continue;
        // From "IOPlatformUUID" = "AB-12" this returns AB-12; the first usable line wins.
        return std::string(rest.substr(open + 1, close - open - 1));
    }
    return fail("ioreg: no IOPlatformUUID in the output of the I/O registry");
}

}  // namespace talvino::platform
