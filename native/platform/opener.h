#pragma once
// Opening an address outside the program, in the system's default browser or mail client.
#include <string>
#include <string_view>

#include "host/result.h"

namespace talvino::platform {

// Only web and mail addresses may leave the program: anything else (file:, custom handlers of
// other applications) could make the page start programs or open local files.
bool isExternalAddress(std::string_view url);

// Opens an external address with the default application; fails with "invalid_url" for any
// other address, or with the system's description.
Result<Done> openExternal(const std::string& url);

}  // namespace talvino::platform
