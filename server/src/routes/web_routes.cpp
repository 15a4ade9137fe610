#include "routes/web_routes.h"

#include <optional>
#include <string>
#include <vector>

#include "http/file_response.h"
#include "http/mime.h"
#include "http/responses.h"
#include "routes/resource_routes.h"

namespace talvino::server {
namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> percentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hexValue(text[i + 1]);
    const int low = hexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The components of a page path, decoded; nothing when one of them could leave the web root or
// reach a hidden file (empty, beginning with a dot, holding a backslash or a control character).
std::optional<std::vector<std::string>> safeComponents(std::string_view path) {
  const auto decoded = percentDecode(path);
  if (!decoded) return std::nullopt;
  std::vector<std::string> components;
  std::string_view rest = *decoded;
  if (rest.starts_with('/')) rest.remove_prefix(1);
  while (!rest.empty()) {
    const auto slash = rest.find('/');
    const std::string_view component = rest.substr(0, slash);
    if (component.empty() || component.front() == '.') return std::nullopt;
    for (unsigned char c : component) {
      if (c < 0x20 || c == 0x7f || c == '\\') return std::nullopt;
    }
    components.emplace_back(component);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return components;
}

}  // namespace

void addWebRoutes(Router& router, std::filesystem::path webRoot, DigestCache& digests) {
  router.setFallback([webRoot = std::move(webRoot), &digests](const Request& request, std::string_view path, Reply reply) {
    if (path == "/api" || path.starts_with("/api/")) return reply(errorResponse(http::status::not_found, "NOT_FOUND"));
    const auto components = safeComponents(path);
    if (!components) return reply(errorResponse(http::status::not_found, "NOT_FOUND"));

    std::filesystem::path relative;
    std::string name;
    for (const auto& component : *components) {
      relative /= component;
      name += (name.empty() ? "" : "/") + component;
    }
    if (!components->empty()) {
      auto found = openServedFile(webRoot, relative);
      // A missing file (a name with an extension) stays missing; any other path is a page.
      if (!found.opened() && !found.failed() && components->back().find('.') == std::string::npos) {
        found = openServedFile(webRoot, "index.html");
        name = "index.html";
      }
      // Built assets carry a content hash in their names and never change under one name.
      const bool hashed = name.starts_with("assets/");
      return serveOpened(request, std::move(found), "web/" + name, digests, "web/" + name, contentTypeFor(name),
                         hashed ? "public, max-age=31536000, immutable" : "no-cache", std::move(reply));
    }
    serveOpened(request, openServedFile(webRoot, "index.html"), "web/index.html", digests, "web/index.html",
                contentTypeFor("index.html"), "no-cache", std::move(reply));
  });
}

}  // namespace talvino::server
