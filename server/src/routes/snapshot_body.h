#pragma once
// The body of PUT /api/sync: {"data": {...}, "baseVersion": N}, where `data` holds only the
// synchronised keys, each with a text value, and N is the held version the client started from.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace talvino::server {

inline constexpr std::array<std::string_view, 13> kSynchronisedKeys{
    "talvino.progress", "talvino.lists",  "talvino.verbs", "talvino.placement", "talvino.review",
    "talvino.native",   "talvino.target", "talvino.uilang", "talvino.sound",    "talvino.rate",
    "talvino.goal",     "talvino.autospeak", "talvino.voice"};

struct SnapshotPut {
  std::int64_t baseVersion = 0;
  nlohmann::json data;
};

// Nothing when `body` is not an object of that shape (a version below 0 or past INT64_MAX, a key
// outside the synchronised ones, a value that is not a string).
std::optional<SnapshotPut> snapshotPut(const nlohmann::json& body);

}  // namespace talvino::server
