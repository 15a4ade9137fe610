/*
 * Checks that eventScript and channelScript build a guarded call on window.__TALVINO_HOST__ with
 * their arguments written as JSON literals, that quotes in the text stay escaped inside the
 * string, and that toScriptLiteral replaces invalid UTF-8 instead of failing.
 */
#include "bridge/page_script.h"

#include <gtest/gtest.h>

namespace talvino {
namespace {

TEST(PageScript, EventAndChannelCallsCarryJsonLiterals) {
    EXPECT_EQ(eventScript("update-progress", nlohmann::json::array({262144, 0})),
              "window.__TALVINO_HOST__ && window.__TALVINO_HOST__.event(\"update-progress\", [262144,0]);");
    EXPECT_EQ(channelScript(7, {{"downloaded", 5}, {"total", 10}}),
              "window.__TALVINO_HOST__ && window.__TALVINO_HOST__.channel(7, {\"downloaded\":5,\"total\":10});");
}

TEST(PageScript, TextThatCouldEndTheScriptStaysInsideTheString) {
    std::string script = eventScript("update-installing", "2.4.0\"); alert(1); (\"");
    EXPECT_NE(script.find("\"2.4.0\\\"); alert(1); (\\\"\""), std::string::npos) << script;
}

TEST(PageScript, InvalidUtf8IsReplacedInsteadOfFailing) {
    // The byte 0xE9 followed by "a" is not valid UTF-8, so it becomes the replacement character
    // U+FFFD, encoded as EF BF BD.
    EXPECT_EQ(toScriptLiteral(std::string("l\xE9" "a")), "\"l\xEF\xBF\xBD" "a\"");
}

}  // namespace
}  // namespace talvino
