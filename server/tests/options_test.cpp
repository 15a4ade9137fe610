/*
 * Checks how parseOptions turns command-line arguments and environment variables into a Run, Help
 * or Error outcome with its options. The local parse helper hands it the arguments and a lookup
 * function backed by a map, so each test sets its own environment without touching the process's.
 * The tests cover the defaults, flags taking precedence over environment values, IPv4, bracketed
 * IPv6 and localhost listen addresses, refused values, and the speech settings.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/options.h"

namespace talvino::server {
namespace {

// The lookup returns pointers into the map's strings, which stay valid only while parse runs,
// since the map is its by-value parameter; a name not in the map yields nullptr, which reads as
// unset.
ParsedOptions parse(std::vector<std::string> arguments, std::map<std::string, std::string> environment = {}) {
  return parseOptions(arguments, [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

TEST(Options, DefaultsListenOnLoopback) {
  const ParsedOptions parsed = parse({});
  ASSERT_EQ(parsed.kind, ParsedOptions::Kind::Run);
  EXPECT_EQ(parsed.options.host, "127.0.0.1");
  EXPECT_EQ(parsed.options.port, 8787);
}

// --listen replaces TALVINO_LISTEN, while TALVINO_WEB_ROOT, which has no flag here, still comes
// through; both the "--flag value" and "--flag=value" forms are read.
TEST(Options, FlagsOverrideEnvironment) {
  const ParsedOptions parsed = parse({"--listen", "0.0.0.0:9000", "--data=/srv/data"},
                                     {{"TALVINO_LISTEN", "127.0.0.1:7000"}, {"TALVINO_WEB_ROOT", "/srv/web"}});
  ASSERT_EQ(parsed.kind, ParsedOptions::Kind::Run) << parsed.error;
  EXPECT_EQ(parsed.options.host, "0.0.0.0");
  EXPECT_EQ(parsed.options.port, 9000);
  EXPECT_EQ(parsed.options.dataDir, "/srv/data");
  EXPECT_EQ(parsed.options.webRoot, "/srv/web");
}

TEST(Options, ReadsIpv6AndLocalhost) {
  ParsedOptions parsed = parse({"--listen", "[::1]:8080"});
  EXPECT_EQ(parsed.options.host, "::1");
  EXPECT_EQ(parsed.options.port, 8080);
  parsed = parse({"--listen", "localhost:8081"});
  EXPECT_EQ(parsed.options.host, "127.0.0.1");
}

TEST(Options, HelpAndErrors) {
  EXPECT_EQ(parse({"--help"}).kind, ParsedOptions::Kind::Help);
  EXPECT_EQ(parse({"-h"}).kind, ParsedOptions::Kind::Help);
  // Each of these must fail with a message: an unknown flag, a flag with no value, a port alone, a
  // port above 65535, zero threads, an ftp URL, and an empty data directory.
  for (const auto& arguments : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                      {"--listen"},
                                                                      {"--listen", "8787"},
                                                                      {"--listen", "127.0.0.1:99999"},
                                                                      {"--threads", "0"},
                                                                      {"--public-url", "ftp://x"},
                                                                      {"--data", ""}}) {
    const ParsedOptions parsed = parse(arguments);
    EXPECT_EQ(parsed.kind, ParsedOptions::Kind::Error) << arguments[0];
    EXPECT_FALSE(parsed.error.empty());
  }
  // A bad value from the environment is an error as well, and its message names the variable.
  const ParsedOptions fromEnvironment = parse({}, {{"TALVINO_THREADS", "many"}});
  EXPECT_EQ(fromEnvironment.kind, ParsedOptions::Kind::Error);
  EXPECT_NE(fromEnvironment.error.find("TALVINO_THREADS"), std::string::npos);
}

TEST(Options, SpeechServiceSettings) {
  ParsedOptions parsed = parse({});
  EXPECT_TRUE(parsed.options.speech.model.empty());
  EXPECT_FALSE(parsed.options.speech.loginRequired);

  // The sign-in switch stands alone: the next argument is the next flag, not its value.
  parsed = parse({"--speech-login-required", "--speech-model", "/srv/ggml-small.bin", "--speech-workers", "2",
                  "--speech-queue=0"});
  ASSERT_EQ(parsed.kind, ParsedOptions::Kind::Run) << parsed.error;
  EXPECT_EQ(parsed.options.speech.model, "/srv/ggml-small.bin");
  EXPECT_TRUE(parsed.options.speech.loginRequired);
  EXPECT_EQ(parsed.options.speech.workers, 2u);
  EXPECT_EQ(parsed.options.speech.queue, 0u);

  // The environment alone can turn sign-in on with "yes", and an explicit "=no" flag turns it back
  // off.
  EXPECT_TRUE(parse({}, {{"TALVINO_SPEECH_LOGIN_REQUIRED", "yes"}}).options.speech.loginRequired);
  EXPECT_FALSE(parse({"--speech-login-required=no"}, {{"TALVINO_SPEECH_LOGIN_REQUIRED", "yes"}}).options.speech.loginRequired);
  // Zero workers is refused although a zero queue was accepted above; a negative queue, a
  // non-boolean switch value and a model flag with no path all fail.
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--speech-login-required=maybe"}, {"--speech-workers", "0"}, {"--speech-queue", "-1"}, {"--speech-model"}}) {
    EXPECT_EQ(parse(arguments).kind, ParsedOptions::Kind::Error) << arguments[0];
  }
}

}  // namespace
}  // namespace talvino::server
