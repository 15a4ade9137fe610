/*
 * Answers the desktop application's update check and serves its release files. The rest of the
 * check path is split on slashes into target, arch and current version. The two words and the
 * version are validated, and the feed's answer becomes 204, 200 with the feed JSON, or 500.
 * Release files are opened through the feed and handed to serveOpened with the digest cache.
 */
#include "routes/update_routes.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "http/file_response.h"
#include "http/mime.h"
#include "http/responses.h"
#include "routes/resource_routes.h"

namespace talvino::server {
namespace {

// Accepts only non-empty words made of lowercase ASCII letters, digits and underscores: "x86_64"
// passes, while "Linux" and "" fail.
bool isPlatformWord(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// Splits at every slash and keeps empty pieces, so "" gives {""}. A trailing slash adds one more
// piece, so "linux/x86_64/1.2.0/" gives four pieces, and the route answers 404.
std::vector<std::string_view> segments(std::string_view path) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto slash = path.find('/');
    parts.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) return parts;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace

void addUpdateRoutes(Router& router, const UpdateFeed& feed, DigestCache& digests) {
  router.addPrefix(http::verb::get, "/api/apps/talvino/update/", [&feed](const Request&, std::string_view rest) {
    const auto parts = segments(rest);
    if (parts.size() != 3) return errorResponse(http::status::not_found, "NOT_FOUND");
    const auto current = parseVersion(parts[2]);
    if (!isPlatformWord(parts[0]) || !isPlatformWord(parts[1]) || !current) {
      return errorResponse(http::status::bad_request, "INVALID_PLATFORM_OR_VERSION");
    }
    // Only the target is passed to the feed; the arch is checked but not used in this decision.
    FeedAnswer answer = feed.check(parts[0], *current);
    switch (answer.kind) {
      case FeedAnswer::Kind::NoUpdate:
        return emptyResponse(http::status::no_content);
      case FeedAnswer::Kind::Update:
        return jsonResponse(http::status::ok, answer.feed);
      case FeedAnswer::Kind::Failed:
        break;
    }
    // The feed's error text goes only to stderr; the client sees just the fixed code.
    std::fprintf(stderr, "talvino-server: update feed unavailable: %s\n", answer.error.c_str());
    return errorResponse(http::status::internal_server_error, "UPDATE_FEED_UNAVAILABLE");
  });

  router.addPrefixAsync(http::verb::get, std::string(kReleaseFilesPrefix),
                        [&feed, &digests](const Request& request, std::string_view name, Reply reply) {
                          // The feed file itself is not served through this route.
                          if (name == "releases.json") return reply(errorResponse(http::status::not_found, "NOT_FOUND"));
                          const std::string label = "releases/" + std::string(name);
                          // no-cache makes clients revalidate each release file with the server
                          // before reusing a kept copy.
                          serveOpened(request, feed.openFile(name), label, digests, label, contentTypeFor(name),
                                      "no-cache", std::move(reply));
                        });
}

}  // namespace talvino::server
