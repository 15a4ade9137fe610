#pragma once
// Resource keys, the names under which the publisher's server offers files and the host installs
// them. The host and the reference server apply this one rule.
#include <string_view>

namespace talvino::resources {

// True for a relative path of non-empty components separated by single slashes, each made of
// a-z, 0-9, '.', '_' and '-' and not beginning with a dot. Such a key can never leave the
// resources directory, so it is safe to join to it. Names the host keeps for itself are not keys:
// "installed.json", "installed.json.tmp", and any component ending in ".part" (partial files).
bool isValidKey(std::string_view key);

}  // namespace talvino::resources
