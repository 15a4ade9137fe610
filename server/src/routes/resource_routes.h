#pragma once
// GET /api/apps/talvino/resources  -> {"resources": {key: {version, size, sha256, url, minAppVersion}}}
// GET /api/voices                 -> {key: {...}} for the voice packs only (the web build's request)
// GET /api/resources/<key>         -> the file, with Range, ETag and Last-Modified
#include "catalogue/catalogue.h"
#include "http/router.h"

namespace talvino::server {

void addResourceRoutes(Router& router, const ResourceLibrary& library);

}  // namespace talvino::server
