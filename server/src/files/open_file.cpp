/*
 * Opens a file under a served root and describes it from the open handle. A non-regular file, or
 * one whose resolved path leaves the root, is refused. Size, identity and modification time come
 * from fstat on the same descriptor that is later read, so they belong to the file actually sent.
 */
#include "files/open_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace talvino::server {
namespace {

FileIdentity identityFrom(const struct stat& info) {
  // The modification time is in nanoseconds: 5 s and 250 ns give 5000000250, so two writes within
  // one second still differ.
  return FileIdentity{static_cast<std::uint64_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
                      static_cast<std::uint64_t>(info.st_ino), static_cast<std::uint64_t>(info.st_dev)};
}

// Errors that only say there is nothing at that path.
bool meansMissing(int error) { return error == ENOENT || error == ENOTDIR; }

OpenOutcome failure(int error) {
  OpenOutcome outcome;
  outcome.status = meansMissing(error) ? OpenOutcome::Status::Missing : OpenOutcome::Status::Failed;
  outcome.error = error;
  return outcome;
}

// Where the open handle really leads, every link resolved.
std::optional<std::string> resolvedPath(int descriptor) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
  char target[PATH_MAX];
  // readlink does not terminate the text, and a result that fills the whole buffer may have been
  // cut short, so that case is refused.
  const ssize_t length = ::readlink(link, target, sizeof target);
  if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return std::nullopt;
  return std::string(target, static_cast<std::size_t>(length));
}

}  // namespace

std::string OpenOutcome::describe() const {
  if (status == Status::Opened) return "opened";
  if (status == Status::Missing) return "missing";
  return std::strerror(error);
}

std::optional<FileIdentity> identityOf(int descriptor) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) return std::nullopt;
  return identityFrom(info);
}

OpenOutcome openServedFile(const std::filesystem::path& root, const std::filesystem::path& relative) {
  char* resolvedRoot = ::realpath(root.c_str(), nullptr);
  if (resolvedRoot == nullptr) return failure(errno);
  std::string rootPath = resolvedRoot;
  std::free(resolvedRoot);
  // The trailing slash stops a root of /srv/data from accepting a file that resolves to
  // /srv/data2/x.
  if (!rootPath.ends_with('/')) rootPath += '/';

  // O_NONBLOCK stops the open of a FIFO from waiting for a writer; such a file is then refused as
  // non-regular.
  const int descriptor = ::open((root / relative).c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (descriptor < 0) return failure(errno);
  struct stat info {};
  if (::fstat(descriptor, &info) != 0) {
    const int error = errno;
    ::close(descriptor);
    return failure(error);
  }
  const auto resolved = resolvedPath(descriptor);
  if (!S_ISREG(info.st_mode) || !resolved || !resolved->starts_with(rootPath)) {
    ::close(descriptor);
    // A default outcome has status Missing and no file, so the client is only told that nothing is
    // there.
    return {};
  }
  auto file = std::make_shared<boost::beast::file>();
  file->native_handle(descriptor);
  OpenOutcome outcome;
  outcome.status = OpenOutcome::Status::Opened;
  outcome.file = OpenFile{std::move(file), identityFrom(info), info.st_mtim.tv_sec};
  return outcome;
}

}  // namespace talvino::server
