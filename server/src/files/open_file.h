#pragma once
// Opening a file to serve or hash it: the file is opened first and described from the open
// handle, so that what is hashed, announced and sent is one and the same file even if the path
// is replaced meanwhile.
#include <boost/beast/core/file.hpp>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace talvino::server {

// What changes whenever the file's content is replaced or rewritten.
struct FileIdentity {
  std::uint64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::uint64_t inode = 0;
  std::uint64_t device = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct OpenFile {
  std::shared_ptr<boost::beast::file> file;
  FileIdentity identity;
  std::time_t modified = 0;
};

// The outcome of opening a file to serve. "Missing" covers everything a client may simply be told
// is not there: no such file, a directory or other non-regular file, a path leading out of its
// root. "Failed" is a file that may well exist but could not be opened (descriptor exhaustion,
// permission, I/O): an operator's problem, never to be reported as a missing file.
struct OpenOutcome {
  enum class Status { Opened, Missing, Failed } status = Status::Missing;
  std::optional<OpenFile> file;
  int error = 0;  // errno, for Failed

  bool opened() const { return status == Status::Opened; }
  bool failed() const { return status == Status::Failed; }
  std::string describe() const;  // the reason of a failure, for the log
};

// The regular file at `relative` under `root`, served only when the file actually opened lies
// inside `root` once every symbolic link is resolved.
OpenOutcome openServedFile(const std::filesystem::path& root, const std::filesystem::path& relative);

// The identity of the file behind an open handle as it is now.
std::optional<FileIdentity> identityOf(int descriptor);

}  // namespace talvino::server
