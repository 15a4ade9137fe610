/*
 * Maps a file name to the content type sent with it, by matching the end of the name against a
 * fixed table.
 */
#include "http/mime.h"

#include <array>
#include <utility>

namespace talvino::server {

std::string_view contentTypeFor(std::string_view fileName) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".txt", "text/plain; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".webp", "image/webp"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".mp3", "audio/mpeg"},
      {".wav", "audio/wav"},
      {".ogg", "audio/ogg"},
      {".wasm", "application/wasm"},
      {".webmanifest", "application/manifest+json"},
      {".dmg", "application/x-apple-diskimage"},
      {".minisig", "text/plain; charset=utf-8"},
  }};
  for (const auto& [extension, type] : kTypes) {
    // The first matching suffix wins. The match is case-sensitive, so photo.PNG gets
    // application/octet-stream, and a name that is only an extension, such as ".js", matches
    // nothing.
    if (fileName.size() > extension.size() && fileName.ends_with(extension)) return type;
  }
  return "application/octet-stream";
}

}  // namespace talvino::server
