/*
 * Opens an address with the desktop's default handler, after isExternalAddress has accepted it.
 */
#include "platform/opener.h"

#include <gio/gio.h>

namespace talvino::platform {

Result<Done> openExternal(const std::string& url) {
    if (!isExternalAddress(url)) return fail("invalid_url");
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
        // GLib may fail without setting an error, hence the fallback text.
        std::string message = error ? error->message : "no application to open it";
        g_clear_error(&error);
        return fail("opener: " + message);
    }
    return Done{};
}

}  // namespace talvino::platform
