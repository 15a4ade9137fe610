#pragma once
// The server program started as a child process, for what only a whole process shows (its
// descriptor limit, its processor time, what it prints at start).
#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

namespace talvino::server::testing {

class ServerChild {
 public:
  // Starts the program with `arguments` (after "--listen 127.0.0.1:0") and, when `maxFiles` is not
  // 0, that many descriptors at most; waits for its "listening" line.
  explicit ServerChild(const std::vector<std::string>& arguments, unsigned maxFiles = 0);
  ~ServerChild();
  ServerChild(const ServerChild&) = delete;
  ServerChild& operator=(const ServerChild&) = delete;

  bool started() const { return port_ != 0; }
  std::uint16_t port() const { return port_; }
  pid_t pid() const { return pid_; }
  // What the program wrote to standard error before it was listening.
  const std::string& startOutput() const { return startOutput_; }
  // Everything the program wrote to standard error so far.
  std::string output() const;
  // Processor time the process has used so far, in clock ticks.
  long cpuTicks() const;

 private:
  pid_t pid_ = -1;
  int errors_ = -1;
  std::uint16_t port_ = 0;
  std::string startOutput_;
  mutable std::mutex outputMutex_;
  std::string output_;
  // Keeps reading standard error, so that the program never blocks on a full pipe.
  std::thread reader_;
};

}  // namespace talvino::server::testing
