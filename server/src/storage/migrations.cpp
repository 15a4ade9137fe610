#include "storage/migrations.h"

#include <array>

namespace talvino::server {

std::span<const Migration> schemaMigrations() {
  static constexpr std::array<Migration, 1> kMigrations{{
      {1, "digests of served files",
       R"sql(
        CREATE TABLE file_digests (
          name        TEXT PRIMARY KEY,
          size        INTEGER NOT NULL,
          modified_ns INTEGER NOT NULL,
          inode       INTEGER NOT NULL,
          device      INTEGER NOT NULL,
          sha256      TEXT NOT NULL,
          hashed_at_ns INTEGER NOT NULL
        );
      )sql"},
  }};
  return kMigrations;
}

}  // namespace talvino::server
