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

// A regular file opened for reading; nothing for a missing file, a directory or anything else.
std::optional<OpenFile> openRegularFile(const std::filesystem::path& path);

// The identity of the file behind an open handle as it is now.
std::optional<FileIdentity> identityOf(int descriptor);

}  // namespace talvino::server
