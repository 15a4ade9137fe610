#pragma once
// Answers a GET for one file with the conditional and partial forms of HTTP: 304 when the
// client's copy is current, 206 for one satisfiable byte range, 416 for a range past the end,
// otherwise 200 with the whole file.
#include <string>
#include <string_view>

#include "files/open_file.h"
#include "http/types.h"

namespace talvino::server {

struct ServedFile {
  OpenFile file;
  std::string sha256;  // content digest, the entity tag is derived from it; empty: not known yet
  std::string_view contentType;
  std::string_view cacheControl;  // empty: no Cache-Control header
};

Response fileResponse(const Request& request, const ServedFile& served);

}  // namespace talvino::server
