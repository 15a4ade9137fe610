/*
 * Provides test helpers: a temporary directory that deletes itself, whole-file writes and reads,
 * reproducible pseudo-random bytes, and running a program with its output and errors captured
 * through one pipe.
 */
#include "test_files.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace talvino::server::testing {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "talvino-server-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX in place, so it needs pattern's writable buffer.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::filesystem::path& file, const std::string& content) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string patternBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned state = seed;
  for (auto& byte : bytes) {
    // A linear congruential step wrapping modulo 2^32 for a 32-bit unsigned; bits 16 to 23 are
    // taken instead of the short-cycled low bits. With seed 7 the first state is 3429651764 and
    // the first byte 108.
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>((state >> 16) & 0xff);
  }
  return bytes;
}

CommandResult runCommand(const std::vector<std::string>& argv) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = fork();
  if (child == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if execvp fails; _exit skips the stdio buffers and atexit handlers copied from
    // the parent.
    _exit(127);
  }
  // The parent must close its write end, or read would never see end-of-file and the loop would
  // block.
  close(pipeFds[1]);
  CommandResult result;
  char buffer[4096];
  ssize_t got;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(got));
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal reports -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace talvino::server::testing
