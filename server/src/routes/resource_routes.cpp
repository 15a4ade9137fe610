#include "routes/resource_routes.h"

#include <cstdio>

#include "http/file_response.h"
#include "http/mime.h"
#include "http/responses.h"

namespace talvino::server {

namespace {

// The catalogue's entries whose key starts with `prefix` (under "resources" when `wrapped`), or
// the failure reply.
void catalogueReply(const ResourceLibrary& library, std::string prefix, bool wrapped, Reply reply) {
  library.catalogue([prefix = std::move(prefix), wrapped, reply = std::move(reply)](CatalogueResult result) {
    if (!result.resources) {
      std::fprintf(stderr, "talvino-server: catalogue unavailable: %s\n", result.error.c_str());
      return reply(errorResponse(result.temporary ? http::status::service_unavailable : http::status::internal_server_error,
                                 "CATALOGUE_UNAVAILABLE"));
    }
    nlohmann::json chosen = nlohmann::json::object();
    for (auto& [key, entry] : result.resources->items())
      if (key.starts_with(prefix)) chosen[key] = std::move(entry);
    reply(jsonResponse(http::status::ok, wrapped ? nlohmann::json{{"resources", std::move(chosen)}} : chosen));
  });
}

}  // namespace

void serveOpened(const Request& request, OpenOutcome opened, std::string_view label, DigestCache& digests,
                 const std::string& digestName, std::string_view contentType, std::string_view cacheControl,
                 Reply reply) {
  if (opened.failed()) {
    std::fprintf(stderr, "talvino-server: cannot open %.*s: %s\n", static_cast<int>(label.size()), label.data(),
                 opened.describe().c_str());
    return reply(errorResponse(http::status::service_unavailable, "FILE_UNAVAILABLE"));
  }
  if (!opened.opened()) return reply(errorResponse(http::status::not_found, "NOT_FOUND"));
  OpenFile file = std::move(*opened.file);
  if (file.identity.size > kWaitForDigestBytes) {
    // A large file not hashed yet is sent at once without its entity tag; its digest follows in
    // the background for the next request.
    auto digest = digests.knownOrStart(digestName, file);
    return reply(fileResponse(request, ServedFile{std::move(file), digest.value_or(""), contentType, cacheControl}));
  }
  digests.sha256(digestName, file, [&request, file, contentType, cacheControl, reply = std::move(reply)](
                                       std::optional<std::string> digest) {
    if (!digest) return reply(errorResponse(http::status::service_unavailable, "RESOURCE_CHANGING"));
    reply(fileResponse(request, ServedFile{file, std::move(*digest), contentType, cacheControl}));
  });
}

void addResourceRoutes(Router& router, const ResourceLibrary& library, DigestCache& digests) {
  router.addAsync(http::verb::get, "/api/apps/talvino/resources", [&library](const Request&, std::string_view, Reply reply) {
    catalogueReply(library, "", true, std::move(reply));
  });

  // The web build's own catalogue request: the voice packs, as the bare object of entries.
  router.addAsync(http::verb::get, "/api/voices", [&library](const Request&, std::string_view, Reply reply) {
    catalogueReply(library, "voices/", false, std::move(reply));
  });

  // The rest of the path is the key as it stands: no percent-decoding, since a valid key never
  // needs it, and anything that is not a valid key is simply not found.
  router.addPrefixAsync(http::verb::get, std::string(kResourceUrlPrefix),
                        [&library, &digests](const Request& request, std::string_view key, Reply reply) {
                          serveOpened(request, library.open(key), "resources/" + std::string(key), digests,
                                      "resources/" + std::string(key), contentTypeFor(key), "no-cache",
                                      std::move(reply));
                        });
}

}  // namespace talvino::server
