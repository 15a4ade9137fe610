#pragma once
// The database schema as numbered steps. A database records the steps it has applied; at start
// the missing ones are applied in order, each in its own transaction. Steps are only ever added.
// Each step is written once per database dialect; both describe the same tables.
#include <span>
#include <string_view>

namespace talvino::server {

struct Migration {
  int number;
  std::string_view description;
  std::string_view sqlite;
  std::string_view postgres;
};

std::span<const Migration> schemaMigrations();

}  // namespace talvino::server
