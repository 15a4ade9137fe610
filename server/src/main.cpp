// talvino-server: the reference publisher server.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/server_app.h"
#include "usage/usage_report.h"

// Exit codes: 0 after help or a normal stop, 2 for a command-line error, 1 when the server cannot
// start; the "report" subcommand returns its own code.
int main(int argc, char** argv) {
  using namespace talvino::server;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // Only the first argument selects the report subcommand, and the word itself is dropped:
  // "talvino-server report x" hands runUsageReport just {"x"}.
  if (!arguments.empty() && arguments[0] == "report") {
    return runUsageReport(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
  }
  // Options can also come from environment variables, which parseOptions reads through the
  // std::getenv lambda.
  const ParsedOptions parsed = parseOptions(arguments, [](const char* name) { return std::getenv(name); });
  if (parsed.kind == ParsedOptions::Kind::Help) {
    std::fputs(usageText().c_str(), stdout);
    return 0;
  }
  if (parsed.kind == ParsedOptions::Kind::Error) {
    std::fprintf(stderr, "talvino-server: %s\nTry \"talvino-server --help\".\n", parsed.error.c_str());
    return 2;
  }

  std::string error;
  auto app = ServerApp::start(parsed.options, error);
  if (!app) {
    std::fprintf(stderr, "talvino-server: %s\n", error.c_str());
    return 1;
  }
  app->stopOnSignals();
  std::fprintf(stderr, "talvino-server: listening on %s:%u (data %s, public address %s)\n",
               parsed.options.host.c_str(), static_cast<unsigned>(app->port()), parsed.options.dataDir.c_str(),
               app->publicUrl().c_str());
  // run() returns only once the server has stopped, so "stopped" is printed last.
  app->run();
  std::fprintf(stderr, "talvino-server: stopped\n");
  return 0;
}
