#include "platform/utf8.h"

#include <gtest/gtest.h>

namespace talvino::platform {
namespace {

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string bytes;
        std::string text;
    } cases[] = {
        {"mac-de-léa", "mac-de-léa"},
        {"пк-ивана", "пк-ивана"},
        {"emoji-\xF0\x9F\x98\x80", "emoji-\xF0\x9F\x98\x80"},
        {"latin1-l\xE9" "a", "latin1-l" + r + "a"},                   // a lone Latin-1 byte
        {"\xC3", r},                                                  // truncated at the end
        {"\xE2\x82x", r + "x"},                                       // truncated in the middle: one mark
        {"\xC0\xAF", r + r},                                          // overlong encoding
        {"\xED\xA0\x80", r + r + r},                                  // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},                          // beyond U+10FFFF
        {"\x80\xBF", r + r},                                          // stray continuation bytes
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(toValidUtf8(c.bytes), c.text) << c.bytes;
}

}  // namespace
}  // namespace talvino::platform
