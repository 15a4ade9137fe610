#pragma once
// The server's data layer. Routes and services see only this interface; SQLite implements it on
// one machine, and another database can implement it when one machine is not enough.
#include <cstdint>
#include <optional>
#include <string>

#include "files/open_file.h"

namespace talvino::server {

struct FileDigest {
  FileIdentity identity;
  std::string sha256;
  std::int64_t hashedAtNs = 0;  // wall-clock time the digest was computed
};

class Store {
 public:
  virtual ~Store() = default;

  virtual std::optional<FileDigest> findFileDigest(const std::string& name) = 0;
  // Returns false when the record could not be written; the digest is then computed again later.
  virtual bool saveFileDigest(const std::string& name, const FileDigest& digest) = 0;
};

}  // namespace talvino::server
