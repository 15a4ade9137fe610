#pragma once
// The interface's web build, served from its directory at "/": existing files as they are, and
// index.html for every other page path so that the single-page application can route it.
#include <filesystem>

#include "files/digest_cache.h"
#include "http/router.h"

namespace talvino::server {

void addWebRoutes(Router& router, std::filesystem::path webRoot, DigestCache& digests);

}  // namespace talvino::server
