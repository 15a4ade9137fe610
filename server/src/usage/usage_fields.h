#pragma once
// What the usage endpoints accept from clients, checked before anything is stored: every field
// has a length limit and a character set, and a request that breaks one is refused whole.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "http/types.h"
#include "usage/usage_store.h"

namespace talvino::server {

inline constexpr std::size_t kMaxReviewComment = 1000;
inline constexpr std::size_t kMaxReviewName = 80;

// The fields of an "application/x-www-form-urlencoded" body; nothing when the content type is
// another, the encoding is broken, or a field comes twice.
std::optional<std::map<std::string, std::string>> formFields(const Request& request);
// Characters (code points) of valid UTF-8 text; nothing when it is not valid UTF-8.
std::optional<std::size_t> utf8Length(std::string_view text);

// The erase request: application and device.
struct ForgetRequest {
  std::string app;
  std::string device;
};
std::optional<ForgetRequest> forgetRequest(const Request& request);
// A review as sent; `created` is left for the caller.
std::optional<Review> reviewRequest(const Request& request);
// The query parameters of a presence connection; nothing without "consent" = "1" and a device.
std::optional<PresenceStart> presenceFields(std::string_view target);

}  // namespace talvino::server
