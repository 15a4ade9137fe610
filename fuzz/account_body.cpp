// What the account endpoints read from a request: the JSON body and its text fields, the e-mail
// address and password checks, and the session token from the Authorization or Cookie header.
// The input's first line is the header value (as Authorization when its first byte is odd, as
// Cookie otherwise); the rest is the body.
#include <cstdint>
#include <string>
#include <string_view>

#include "accounts/credentials.h"
#include "routes/api_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace talvino::server;
    if (size < 1) return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto newline = input.find('\n');
    const std::string_view header = input.substr(0, newline);
    const std::string_view body = newline == std::string_view::npos ? std::string_view{} : input.substr(newline + 1);

    Request request{http::verb::post, "/api/auth/register", 11};
    request.set(http::field::content_type, "application/json; charset=utf-8");
    // A header value with a line break or NUL is refused by the HTTP parser before any handler.
    if (header.find_first_of(std::string_view("\r\0", 2)) == std::string_view::npos)
        request.set(data[0] & 1 ? http::field::authorization : http::field::cookie, header);
    request.body() = std::string(body);

    (void)sessionToken(request);
    const auto json = jsonBody(request);
    if (!json) return 0;
    for (const char* name : {"email", "password", "locale", "termsVersion", "token"}) {
        const auto member = json->find(name);
        if (member == json->end() || !member->is_string()) continue;
        const std::string& text = member->get_ref<const std::string&>();
        const std::string email = normaliseEmail(text);
        if (isValidEmail(email) && (email.size() > 254 || email.find('@') == std::string::npos)) __builtin_trap();
        (void)passwordLength(text);
    }
    return 0;
}
