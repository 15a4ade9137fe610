/*
 * Checks a PUT /api/sync body and turns it into a SnapshotPut. baseVersion must be a non-negative
 * integer that fits in int64. data must be an object whose members are all strings under
 * synchronised keys.
 */
#include "routes/snapshot_body.h"

#include <algorithm>

namespace talvino::server {
namespace {

using nlohmann::json;

bool isSnapshot(const json& data) {
  if (!data.is_object()) return false;
  // An empty object passes, since all_of is true over no members.
  return std::all_of(data.items().begin(), data.items().end(), [](const auto& member) {
    return member.value().is_string() &&
           std::find(kSynchronisedKeys.begin(), kSynchronisedKeys.end(), member.key()) != kSynchronisedKeys.end();
  });
}

std::optional<std::int64_t> version(const json& body) {
  const auto member = body.find("baseVersion");
  if (member == body.end()) return std::nullopt;
  // An unsigned value above INT64_MAX, such as 2^63, reads as negative below and is rejected. A
  // float such as 1.0 is neither integer kind and is rejected too.
  if (member->is_number_unsigned()) {
    const auto value = member->get<std::uint64_t>();
    if (value <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(value);
  }
  if (member->is_number_integer() && member->get<std::int64_t>() >= 0) return member->get<std::int64_t>();
  return std::nullopt;
}

}  // namespace

std::optional<SnapshotPut> snapshotPut(const json& body) {
  if (!body.is_object()) return std::nullopt;
  const auto base = version(body);
  const auto data = body.find("data");
  if (!base || data == body.end() || !isSnapshot(*data)) return std::nullopt;
  return SnapshotPut{*base, *data};
}

}  // namespace talvino::server
