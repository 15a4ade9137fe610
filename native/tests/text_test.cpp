/*
 * Checks trimWhiteSpace and isValidUtf8. trimWhiteSpace strips Unicode white space from both ends
 * of recognised text but keeps inner spacing and zero-width characters. isValidUtf8 is checked
 * against a table of well-formed and ill-formed byte sequences.
 */
#include "speech/text.h"

#include <gtest/gtest.h>

namespace talvino::speech {
namespace {

TEST(RecognisedText, TrimsEveryKindOfUnicodeWhiteSpaceAtBothEnds) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"  Bonjour.\n", "Bonjour."},
        {"\t\u00A0\u3000 Guten Tag \u2003\u2029", "Guten Tag"},
        {"\u0085Привет, мир\u202F", "Привет, мир"},
        {" hola  amigo ", "hola  amigo"},  // white space inside stays
        {" \n\u2000 ", ""},
        {"", ""},
        {"\u200Bzero-width\u200B", "\u200Bzero-width\u200B"},  // not white space
    };
    // The input is printed on failure so the failing case can be identified.
    for (const auto& c : cases) EXPECT_EQ(trimWhiteSpace(c.in), c.out) << c.in;
}

TEST(RecognisedText, RecognisesIllFormedUtf8) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"déjà vu", true},      {"\xF0\x9F\x8E\xA4", true}, {"\xC3", false},          {"\xC3(", false},
        {"\xC0\xAF", false},    {"\xED\xA0\x80", false},    {"\xF4\x90\x80\x80", false}, {"\xFF", false},
        {"abc\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidUtf8(c.text), c.valid) << c.text;
}

}  // namespace
}  // namespace talvino::speech
