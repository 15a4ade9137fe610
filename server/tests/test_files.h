#pragma once
// Scratch directories and files for the tests, and running command-line tools.
#include <filesystem>
#include <string>
#include <vector>

namespace talvino::server::testing {

// A fresh directory under the system's temporary directory, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes `content` to `file`, creating its parent directories.
void writeFile(const std::filesystem::path& file, const std::string& content);
std::string readFile(const std::filesystem::path& file);
// Deterministic bytes of every value 0..255, so that any misplaced byte shows.
std::string patternBytes(std::size_t size, unsigned seed = 7);

struct CommandResult {
  int exitCode = -1;
  std::string output;  // standard output and error together
};
// Runs a program with arguments (no shell), standard input from /dev/null.
CommandResult runCommand(const std::vector<std::string>& argv);

}  // namespace talvino::server::testing
