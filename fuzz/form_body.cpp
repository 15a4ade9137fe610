// What the usage endpoints read from clients: form-encoded review and erase bodies, and the query
// of a presence connection. The input's first byte picks the content type; the rest is the body,
// and the same bytes are tried as a request target.
#include <cstdint>
#include <string>
#include <string_view>

#include "usage/usage_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::server;
    if (size < 1) return 0;
    static constexpr std::string_view kTypes[] = {"application/x-www-form-urlencoded",
                                                  "application/x-www-form-urlencoded; charset=UTF-8",
                                                  "application/x-www-form-urlencodedx", "text/plain"};
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    Request request{http::verb::post, "/api/reviews", 11};
    request.set(http::field::content_type, kTypes[data[0] % 4]);
    request.body() = std::string(body);
    if (const auto fields = formFields(request)) {
        for (const auto& [name, value] : *fields) (void)utf8Length(name), (void)utf8Length(value);
    }
    if (const auto review = reviewRequest(request)) {
        if (review->rating < 1 || review->rating > 5 || !utf8Length(review->comment)) __builtin_trap();
    }
    (void)forgetRequest(request);
    (void)presenceFields(body);
    return 0;
}
