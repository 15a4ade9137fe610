#pragma once
// SHA-256 digests of served files, computed once per change of the file and kept in the store,
// so that neither a catalogue request nor a restart hashes a large model file again. A change is
// any difference in size, modification time, inode or device.
#include <mutex>
#include <optional>
#include <string>

#include "files/open_file.h"
#include "storage/store.h"

namespace talvino::server {

class DigestCache {
 public:
  explicit DigestCache(Store& store) : store_(store) {}

  // `name` identifies the file in the store (its path relative to the data directory). Nothing
  // when the file cannot be read or changed while it was being hashed.
  std::optional<std::string> sha256(const std::string& name, const OpenFile& file);

 private:
  Store& store_;
  // Hashing is rare and heavy: one at a time, and a second request for the same file finds the
  // digest the first one stored.
  std::mutex hashing_;
};

}  // namespace talvino::server
