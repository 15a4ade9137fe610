#include "server_child.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace talvino::server::testing {

ServerChild::ServerChild(const std::vector<std::string>& arguments, unsigned maxFiles) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    if (maxFiles != 0) {
      rlimit limit{maxFiles, maxFiles};
      setrlimit(RLIMIT_NOFILE, &limit);
    }
    std::vector<std::string> all{TALVINO_SERVER_BINARY, "--listen", "127.0.0.1:0"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  errors_ = pipeFds[0];
  // Read standard error up to the line that names the port.
  std::string line;
  char c;
  while (read(errors_, &c, 1) == 1) {
    if (c != '\n') {
      line += c;
      continue;
    }
    startOutput_ += line + "\n";
    std::smatch match;
    if (std::regex_search(line, match, std::regex("listening on 127\\.0\\.0\\.1:(\\d+)"))) {
      port_ = static_cast<std::uint16_t>(std::stoi(match[1]));
      break;
    }
    line.clear();
  }
  output_ = startOutput_;
  reader_ = std::thread([this] {
    char block[4096];
    ssize_t got;
    while ((got = read(errors_, block, sizeof block)) > 0) {
      std::lock_guard lock(outputMutex_);
      output_.append(block, static_cast<std::size_t>(got));
    }
  });
}

std::string ServerChild::output() const {
  std::lock_guard lock(outputMutex_);
  return output_;
}

ServerChild::~ServerChild() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (reader_.joinable()) reader_.join();
  if (errors_ >= 0) close(errors_);
}

long ServerChild::cpuTicks() const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
  std::string text(std::istreambuf_iterator<char>(in), {});
  // Fields after the command name (which is in parentheses and may hold spaces): utime is the
  // 14th field of the line, stime the 15th.
  std::istringstream rest(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int index = 3; rest >> field; ++index) {
    if (index == 14) utime = std::stol(field);
    if (index == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return utime + stime;
}

}  // namespace talvino::server::testing
