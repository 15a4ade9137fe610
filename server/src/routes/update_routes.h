#pragma once
// GET /api/apps/talvino/update/{target}/{arch}/{current_version} -> 204, or the feed JSON
// GET /api/apps/talvino/releases/<file>                           -> an update file or its .minisig
#include "files/digest_cache.h"
#include "http/router.h"
#include "releases/update_feed.h"

namespace talvino::server {

void addUpdateRoutes(Router& router, const UpdateFeed& feed, DigestCache& digests);

}  // namespace talvino::server
