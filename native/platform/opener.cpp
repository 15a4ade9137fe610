/*
 * Accepts only http or https addresses with two slashes and more, and non-empty mailto addresses,
 * comparing the scheme case-insensitively.
 */
#include "platform/opener.h"

#include <algorithm>
#include <cctype>

namespace talvino::platform {

bool isExternalAddress(std::string_view url) {
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::string_view rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") return rest.size() > 2 && rest.substr(0, 2) == "//";
    if (scheme == "mailto") return !rest.empty();
    return false;
}

}  // namespace talvino::platform
