#include "resources/key.h"

namespace talvino::resources {

namespace {

bool isKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
}

// A component that is empty or begins with a dot is refused, which also rules out "." and "..".
// A component ending in ".part" would be, or hold, the partial file of another key.
bool isValidComponent(std::string_view component) {
    if (component.empty() || component.front() == '.' || component.ends_with(".part")) return false;
    for (char c : component)
        if (!isKeyChar(c)) return false;
    return true;
}

}  // namespace

bool isValidKey(std::string_view key) {
    if (key.empty()) return false;
    // The host's own files in the resources directory: the registry and its temporary file.
    if (key == "installed.json" || key == "installed.json.tmp") return false;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = key.find('/', start);
        std::string_view component = key.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (!isValidComponent(component)) return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

}  // namespace talvino::resources
