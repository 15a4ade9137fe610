// The program as it is started by hand and by the run script.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <regex>

#include "raw_http.h"
#include "test_files.h"

namespace talvino::server::testing {
namespace {

TEST(ServerProcess, HelpAndBadFlags) {
  const auto help = runCommand({TALVINO_SERVER_BINARY, "--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--listen HOST:PORT"), std::string::npos);
  const auto bad = runCommand({TALVINO_SERVER_BINARY, "--listen", "nowhere"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("--listen"), std::string::npos);
}

TEST(ServerProcess, ServesLogsAndStopsCleanlyOnSigterm) {
  ScratchDir data;
  int errPipe[2];
  ASSERT_EQ(pipe(errPipe), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(errPipe[1], STDERR_FILENO);
    close(errPipe[0]);
    execl(TALVINO_SERVER_BINARY, TALVINO_SERVER_BINARY, "--listen", "127.0.0.1:0", "--data", data.path().c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(errPipe[1]);
  FILE* err = fdopen(errPipe[0], "r");
  char line[512];
  std::cmatch match;
  // Lines about the set-up come first; the last line before serving names the port.
  while (fgets(line, sizeof line, err) != nullptr &&
         !std::regex_search(line, match, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)"))) {
  }
  ASSERT_FALSE(match.empty()) << line;
  const auto port = static_cast<std::uint16_t>(std::stoi(match[1]));

  EXPECT_EQ(rawGet(port, "/api/apps/talvino/resources").status, 200);
  EXPECT_TRUE(std::filesystem::exists(data.path() / "talvino.sqlite3"));

  kill(child, SIGTERM);
  std::string rest;
  while (fgets(line, sizeof line, err) != nullptr) rest += line;
  fclose(err);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(std::regex_search(rest, std::regex("127\\.0\\.0\\.1:\\d+ \"GET /api/apps/talvino/resources HTTP/1\\.1\" 200 \\d+ ")))
      << rest;
  EXPECT_NE(rest.find("stopped"), std::string::npos) << rest;
}

}  // namespace
}  // namespace talvino::server::testing
