#include "routes/web_routes.h"

#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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

std::string readSmallFile(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(path, error) || !std::filesystem::is_regular_file(path, error)) return {};
  if (std::filesystem::file_size(path, error) > 1024 * 1024 || error) return {};
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "https://host:port/path" -> "https://host:port"; empty when it is not an http(s) address.
std::string originOf(const std::string& url) {
  static const std::regex pattern(R"re(^(https?)://([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:.]+\])(:[0-9]{1,5})?(/.*)?$)re");
  std::smatch match;
  if (!std::regex_match(url, match, pattern)) return {};
  return match[1].str() + "://" + match[2].str() + match[3].str();
}

// Sent with every page: the policy of the desktop window, for the origin the page comes from.
// The services the page names in its configuration (reviews, usage, the presence connection)
// are added when they live elsewhere.
std::string pagePolicy(const std::string& page) {
  std::string connect = "'self'";
  const auto begin = page.find("id=\"talvino-config\">");
  if (begin != std::string::npos) {
    const auto start = begin + std::string_view("id=\"talvino-config\">").size();
    const auto end = page.find("</script>", start);
    const auto config = nlohmann::json::parse(page.substr(start, end - start), nullptr, false);
    if (config.is_object() && config.contains("servicesBaseUrl") && config["servicesBaseUrl"].is_string()) {
      const std::string services = originOf(config["servicesBaseUrl"].get<std::string>());
      if (!services.empty()) {
        const std::string socket = (services.starts_with("https:") ? "wss" : "ws") + services.substr(services.find(':'));
        connect += " " + services + " " + socket;
      }
    }
  }
  return "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
         "font-src 'self' data:; media-src 'self' blob:; connect-src " + connect +
         "; object-src 'none'; base-uri 'self'; form-action 'self'; frame-src 'none'; frame-ancestors 'none'; "
         "manifest-src 'self'; worker-src 'self'";
}

// The release the served page is marked with; empty when it carries no marker.
std::string releaseMarker(const std::string& page) {
  static const std::regex pattern(R"re(<meta\s+name="talvino-release"\s+content="([0-9]+\.[0-9]+\.[0-9]+)")re");
  std::smatch match;
  return std::regex_search(page, match, pattern) ? match[1].str() : std::string();
}

}  // namespace

void addWebRoutes(Router& router, std::filesystem::path webRoot, DigestCache& digests) {
  // The release the site now publishes and its notes (plain text beside the page, when the
  // publisher wrote some); a page running an older release shows a banner offering to reload.
  router.add(http::verb::get, "/api/release", [webRoot](const Request&, std::string_view) {
    const std::string version = releaseMarker(readSmallFile(webRoot / "index.html"));
    if (version.empty()) return errorResponse(http::status::not_found, "NOT_FOUND");
    Response response = jsonResponse(http::status::ok, nlohmann::json{{"version", version},
                                                                       {"notes", readSmallFile(webRoot / "release-notes.txt")}});
    response.set(http::field::cache_control, "no-store");
    return response;
  });

  router.setFallback([webRoot, &digests](const Request& request, std::string_view path, Reply reply) {
    if (path == "/api" || path.starts_with("/api/")) return reply(errorResponse(http::status::not_found, "NOT_FOUND"));
    const auto components = safeComponents(path);
    if (!components) return reply(errorResponse(http::status::not_found, "NOT_FOUND"));

    std::filesystem::path relative;
    std::string name = "index.html";
    auto found = openServedFile(webRoot, "index.html");
    if (!components->empty()) {
      name.clear();
      for (const auto& component : *components) {
        relative /= component;
        name += (name.empty() ? "" : "/") + component;
      }
      found = openServedFile(webRoot, relative);
      // A missing file (a name with an extension) stays missing; any other path is a page.
      if (!found.opened() && !found.failed() && components->back().find('.') == std::string::npos) {
        found = openServedFile(webRoot, "index.html");
        name = "index.html";
      }
    }
    // Every page carries its policy, a "not modified" answer too (the browser takes the headers
    // of that answer for the copy it keeps); it is read from the page each time, so a site
    // published anew is served with its own.
    if (name.ends_with(".html")) {
      reply = [webRoot, pageReply = std::move(reply)](Response response) {
        response.set("Content-Security-Policy", pagePolicy(readSmallFile(webRoot / "index.html")));
        pageReply(std::move(response));
      };
    }
    // Built assets carry a content hash in their names and never change under one name.
    const bool hashed = name.starts_with("assets/");
    serveOpened(request, std::move(found), "web/" + name, digests, "web/" + name, contentTypeFor(name),
                hashed ? "public, max-age=31536000, immutable" : "no-cache", std::move(reply));
  });
}

}  // namespace talvino::server
