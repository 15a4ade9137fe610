#pragma once
// GET /api/apps/talvino/resources  -> {"resources": {key: {version, size, sha256, url, minAppVersion}}}
// GET /api/voices                 -> {key: {...}} for the voice packs only (the web build's request)
// GET /api/resources/<key>         -> the file, with Range, ETag and Last-Modified
#include <cstdint>

#include "catalogue/catalogue.h"
#include "http/router.h"

namespace talvino::server {

void addResourceRoutes(Router& router, const ResourceLibrary& library, DigestCache& digests);

// Files up to this size wait for their digest (a few milliseconds on the hashing pool for small
// files); larger ones are sent at once without an entity tag until their digest is known.
inline constexpr std::uint64_t kWaitForDigestBytes = 16 * 1024 * 1024;

// Answers with an opened file and its entity tag: 404 when it is missing, 503 (and a line on
// standard error) when it could not be opened. `label` names it in that line.
void serveOpened(const Request& request, OpenOutcome opened, std::string_view label, DigestCache& digests,
                 const std::string& digestName, std::string_view contentType, std::string_view cacheControl,
                 Reply reply);

}  // namespace talvino::server
