#include "routes/resource_routes.h"

#include <cstdio>

#include "http/file_response.h"
#include "http/mime.h"
#include "http/responses.h"

namespace talvino::server {

namespace {

// The catalogue's entries whose key starts with `prefix` (under "resources" when `wrapped`), or
// the failure reply.
Response catalogueReply(const ResourceLibrary& library, std::string_view prefix, bool wrapped) {
  std::string error;
  auto resources = library.catalogue(error);
  if (!resources) {
    std::fprintf(stderr, "talvino-server: catalogue unavailable: %s\n", error.c_str());
    return errorResponse(http::status::internal_server_error, "CATALOGUE_UNAVAILABLE");
  }
  nlohmann::json chosen = nlohmann::json::object();
  for (auto& [key, entry] : resources->items())
    if (key.starts_with(prefix)) chosen[key] = std::move(entry);
  return jsonResponse(http::status::ok, wrapped ? nlohmann::json{{"resources", std::move(chosen)}} : chosen);
}

}  // namespace

void addResourceRoutes(Router& router, const ResourceLibrary& library) {
  router.add(http::verb::get, "/api/apps/talvino/resources", [&library](const Request&, std::string_view) {
    return catalogueReply(library, "", true);
  });

  // The web build's own catalogue request: the voice packs, as the bare object of entries.
  router.add(http::verb::get, "/api/voices", [&library](const Request&, std::string_view) {
    return catalogueReply(library, "voices/", false);
  });

  // The rest of the path is the key as it stands: no percent-decoding, since a valid key never
  // needs it, and anything that is not a valid key is simply not found.
  router.addPrefix(http::verb::get, std::string(kResourceUrlPrefix), [&library](const Request& request,
                                                                               std::string_view key) {
    auto file = library.open(key);
    if (!file) return errorResponse(http::status::not_found, "NOT_FOUND");
    auto digest = library.sha256(key, *file);
    if (!digest) return errorResponse(http::status::service_unavailable, "RESOURCE_CHANGING");
    return fileResponse(request, ServedFile{std::move(*file), std::move(*digest), contentTypeFor(key), "no-cache"});
  });
}

}  // namespace talvino::server
