#include "http/access_log.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string_view>
#include <thread>

namespace talvino::server {
namespace {

// The target comes from the client: control characters and quotes are escaped so that a request
// cannot forge or break log lines.
void appendEscaped(std::string& out, const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
}

// The current second as text; formatted once per second and thread, not once per line.
std::string_view utcNow() {
  thread_local std::time_t formattedSecond = -1;
  thread_local char text[32];
  const std::time_t now = std::time(nullptr);
  if (now != formattedSecond) {
    std::tm parts{};
    gmtime_r(&now, &parts);
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    formattedSecond = now;
  }
  return text;
}

// Writes `lines` (whole lines) to standard error in pieces of at most PIPE_BUF bytes that end at
// a line's end: a write that small to a pipe is never split by other writers.
void writeLines(std::string_view lines) {
  while (!lines.empty()) {
    std::size_t piece = lines.size();
    if (piece > PIPE_BUF) {
      const auto lastEnd = lines.rfind('\n', PIPE_BUF - 1);
      piece = lastEnd == std::string_view::npos ? lines.find('\n') + 1 : lastEnd + 1;
      if (piece == 0) piece = lines.size();  // no line end at all
    }
    const ssize_t written = ::write(STDERR_FILENO, lines.data(), piece);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;  // standard error is gone: the lines are dropped
    lines.remove_prefix(static_cast<std::size_t>(written));
  }
}

class AccessLogWriter {
 public:
  AccessLogWriter() : thread_([this] { run(); }) {}

  // Writes what is still waiting, then ends the thread.
  ~AccessLogWriter() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    gathered_.notify_one();
    thread_.join();
  }

  void add(const std::string& line) {
    std::unique_lock lock(mutex_);
    // Bounded: when standard error is slow the requests wait for it, as they would writing it
    // themselves, rather than the memory growing without end.
    written_.wait(lock, [this] { return pending_.size() < kMaxPendingBytes || stopping_; });
    const bool wasEmpty = pending_.empty();
    const bool wasShort = pending_.size() < kPromptWriteBytes;
    pending_ += line;
    const bool nowLong = pending_.size() >= kPromptWriteBytes;
    lock.unlock();
    if (wasEmpty || (wasShort && nowLong)) gathered_.notify_one();
  }

 private:
  // The first line of a batch waits this long for others to join it, unless this many bytes have
  // gathered before; beyond the cap, requests wait for the writer.
  static constexpr std::chrono::milliseconds kGatherTime{50};
  static constexpr std::size_t kPromptWriteBytes = 64 * 1024;
  static constexpr std::size_t kMaxPendingBytes = 1 << 20;

  void run() {
    std::string batch;
    std::unique_lock lock(mutex_);
    for (;;) {
      gathered_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
      gathered_.wait_for(lock, kGatherTime, [this] { return stopping_ || pending_.size() >= kPromptWriteBytes; });
      if (pending_.empty()) return;
      batch.swap(pending_);
      lock.unlock();
      written_.notify_all();
      writeLines(batch);
      batch.clear();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable gathered_;
  std::condition_variable written_;
  std::string pending_;
  bool stopping_ = false;
  std::thread thread_;
};

AccessLogWriter& accessLogWriter() {
  static AccessLogWriter writer;
  return writer;
}

}  // namespace

std::string formatAccessLine(const AccessRecord& record) {
  char tail[96];
  std::snprintf(tail, sizeof tail, " HTTP/%u.%u\" %u %llu %.1fms\n", record.version / 10, record.version % 10,
                record.status, static_cast<unsigned long long>(record.bodyBytes),
                static_cast<double>(record.duration.count()) / 1000.0);
  std::string line;
  line.reserve(64 + record.remote.size() + record.method.size() + record.target.size());
  line += utcNow();
  line += ' ';
  line += record.remote;
  line += " \"";
  appendEscaped(line, record.method);
  line += ' ';
  appendEscaped(line, record.target);
  line += tail;
  return line;
}

void writeAccessLog(const AccessRecord& record) { accessLogWriter().add(formatAccessLine(record)); }

}  // namespace talvino::server
