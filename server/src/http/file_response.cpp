/*
 * Builds the response for one served file. Conditional headers are checked first, then a Range
 * header if If-Range still allows it, and the file is attached as a slice of its open handle. The
 * entity tag is the quoted SHA-256 digest. Every outcome, 304 and 416 included, carries the same
 * validator headers.
 */
#include "http/file_response.h"

#include "http/http_date.h"
#include "http/range.h"
#include "http/responses.h"

namespace talvino::server {
namespace {

std::string_view trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// If-None-Match uses the weak comparison: "W/" prefixes are ignored on both sides.
bool noneMatchHits(std::string_view header, std::string_view etag) {
  while (!header.empty()) {
    const auto comma = header.find(',');
    std::string_view candidate = trim(header.substr(0, comma));
    // Each comma-separated candidate is trimmed: W/"ab", "cd" yields "ab" once the prefix is
    // dropped, then "cd".
    header = comma == std::string_view::npos ? std::string_view{} : header.substr(comma + 1);
    // "*" matches any existing file, even when no tag is known.
    if (candidate == "*") return true;
    if (etag.empty()) continue;
    if (candidate.starts_with("W/")) candidate.remove_prefix(2);
    if (candidate == etag) return true;
  }
  return false;
}

bool isNotModified(const Request& request, std::string_view etag, std::time_t modified) {
  const auto noneMatch = request.find(http::field::if_none_match);
  // When If-None-Match is present it alone decides, and If-Modified-Since is not consulted even if
  // it would match.
  if (noneMatch != request.end()) return noneMatchHits(noneMatch->value(), etag);
  const auto since = request.find(http::field::if_modified_since);
  if (since == request.end()) return false;
  const auto date = parseHttpDate(trim(since->value()));
  // The comparison is in whole seconds, so a file modified in the very second the client names
  // counts as not modified.
  return date && modified <= *date;
}

// A range applies only to the representation the client already holds part of.
bool rangeStillApplies(const Request& request, std::string_view etag, std::time_t modified) {
  const auto ifRange = request.find(http::field::if_range);
  if (ifRange == request.end()) return true;
  const std::string_view value = trim(ifRange->value());
  // Only an exact match keeps the range. A weak tag never equals the strong one built here, so in
  // that case the whole file is sent.
  if (value.starts_with("\"") || value.starts_with("W/")) return !etag.empty() && value == etag;
  const auto date = parseHttpDate(value);
  // A date keeps the range only when it equals the modification second.
  return date && *date == modified;
}

}  // namespace

Response fileResponse(const Request& request, const ServedFile& served) {
  // Without a digest there is no entity tag: conditions on one never match.
  const std::string etag = served.sha256.empty() ? std::string() : "\"" + served.sha256 + "\"";
  // This is the size seen when the file was opened, so ranges and Content-Length match the open
  // handle.
  const std::uint64_t size = served.file.identity.size;
  const auto withValidators = [&](Response response) {
    if (!etag.empty()) response.set(http::field::etag, etag);
    response.set(http::field::last_modified, formatHttpDate(served.file.modified));
    response.set(http::field::accept_ranges, "bytes");
    if (!served.cacheControl.empty()) response.set(http::field::cache_control, served.cacheControl);
    return response;
  };

  if (isNotModified(request, etag, served.file.modified)) {
    return withValidators(emptyResponse(http::status::not_modified));
  }

  RangeDecision range;
  const auto rangeHeader = request.find(http::field::range);
  if (rangeHeader != request.end() && rangeStillApplies(request, etag, served.file.modified)) {
    range = decideRange(rangeHeader->value(), size);
  }

  if (range.outcome == RangeOutcome::Unsatisfiable) {
    Response response = withValidators(errorResponse(http::status::range_not_satisfiable, "RANGE_NOT_SATISFIABLE"));
    response.set(http::field::content_range, "bytes */" + std::to_string(size));
    return response;
  }

  Response response = withValidators(Response{http::status::ok, 11});
  response.set(http::field::content_type, served.contentType);
  if (range.outcome == RangeOutcome::Partial) {
    response.result(http::status::partial_content);
    response.set(http::field::content_range, "bytes " + std::to_string(range.first) + "-" +
                                                 std::to_string(range.last) + "/" + std::to_string(size));
    // The bounds are inclusive: bytes=10-19 gives offset 10, length 10 and Content-Range bytes
    // 10-19/size.
    response.body().setFileSlice(served.file.file, range.first, range.last - range.first + 1);
  } else {
    response.body().setFileSlice(served.file.file, 0, size);
  }
  return response;
}

}  // namespace talvino::server
