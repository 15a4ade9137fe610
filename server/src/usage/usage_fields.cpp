/*
 * Parses and checks form bodies and query strings into ForgetRequest, Review and PresenceStart
 * values. formFields checks the content type and splits the body into decoded name-value pairs.
 * Each request builder then reads the fields it needs, a missing one reading as empty, and checks
 * each against a length limit and a character rule. A malformed encoding, a duplicate field or any
 * failed check yields nothing for the whole request. utf8Length supplies the character count that
 * the text limits measure.
 */
#include "usage/usage_fields.h"

#include <boost/beast/core/string.hpp>

#include <algorithm>

#include "http/router.h"

namespace talvino::server {
namespace {

// Gives the value of one hexadecimal digit in either case, or -1 for any other character.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes form encoding: '+' becomes a space and %XX becomes the byte it names, so "a+b%21" gives
// "a b!". A '%' without two hex digits after it makes the whole value invalid.
std::optional<std::string> formDecode(std::string_view raw) {
  std::string value;
  value.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '+') {
      value += ' ';
    } else if (raw[i] == '%') {
      if (i + 2 >= raw.size()) return std::nullopt;
      const int high = hexDigit(raw[i + 1]);
      const int low = hexDigit(raw[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      value += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      value += raw[i];
    }
  }
  return value;
}

// Text of at most `limit` characters, valid UTF-8, without control characters (line breaks
// allowed where `multiline`).
bool isText(const std::string& value, std::size_t limit, bool multiline = false) {
  // Length is counted in code points, so the limit is not a byte limit, and invalid UTF-8 fails
  // outright. Every byte of a multi-byte character is 0x80 or above and so never trips the control
  // check.
  const auto length = utf8Length(value);
  if (!length || *length > limit) return false;
  return std::none_of(value.begin(), value.end(), [multiline](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Tab is allowed only together with line breaks, in multiline text.
    if (multiline && (c == '\n' || c == '\r' || c == '\t')) return false;
    return byte < 0x20 || byte == 0x7f;
  });
}

// An identifier: 1 to `limit` of letters, digits and "-_.:".
bool isToken(const std::string& value, std::size_t limit) {
  if (value.empty() || value.size() > limit) return false;
  return std::all_of(value.begin(), value.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':';
  });
}

bool isOptionalToken(const std::string& value, std::size_t limit) { return value.empty() || isToken(value, limit); }

// Loose on purpose: the address is only kept to answer the learner, never used to send mail.
bool isEmail(const std::string& value) {
  // An empty address passes, which keeps the field optional. Otherwise the first '@' needs text
  // before and after it, and no space may appear.
  if (value.empty()) return true;
  const auto at = value.find('@');
  return isText(value, 254) && at != std::string::npos && at > 0 && at + 1 < value.size() &&
         value.find(' ') == std::string::npos;
}

constexpr std::size_t kMaxApp = 32;
constexpr std::size_t kMaxDevice = 128;
constexpr std::size_t kMaxDeviceName = 128;
constexpr std::size_t kMaxPlatform = 32;
constexpr std::size_t kMaxAccount = 64;
constexpr std::size_t kMaxLocale = 16;
constexpr std::size_t kMaxVersion = 32;

}  // namespace

// Walks the text one encoded character at a time. The lead byte gives the count of continuation
// bytes and the first payload bits; each continuation must match 10xxxxxx and adds six bits. For
// "é", bytes C3 A9, the lead gives extra 1 and bits 0x03, and the continuation makes 0xE9, counted
// as one character. Stray continuation bytes and the leads C0, C1 and F5 upward are rejected at
// once.
std::optional<std::size_t> utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t point = 0;
    if (lead < 0x80) {
      point = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      point = lead & 0x07;
    } else {
      return std::nullopt;
    }
    // The character's last byte sits at i + extra and must lie inside the text, so a truncated
    // character makes the whole text invalid.
    if (extra > 0 && i + extra >= text.size()) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are not UTF-8.
    if ((extra == 2 && point < 0x800) || (extra == 3 && (point < 0x10000 || point > 0x10FFFF)) ||
        (point >= 0xD800 && point <= 0xDFFF)) {
      return std::nullopt;
    }
    i += extra + 1;
    ++count;
  }
  return count;
}

std::optional<std::map<std::string, std::string>> formFields(const Request& request) {
  const auto type = request[http::field::content_type];
  const std::string_view expected = "application/x-www-form-urlencoded";
  // The media type is compared without regard to case. After it, only a parameter separator may
  // follow, so "application/x-www-form-urlencoded; charset=utf-8" passes and a longer type name
  // sharing the prefix does not.
  if (type.size() < expected.size() || !boost::beast::iequals(type.substr(0, expected.size()), expected)) {
    return std::nullopt;
  }
  if (type.size() > expected.size() && type[expected.size()] != ';' && type[expected.size()] != ' ') return std::nullopt;
  std::map<std::string, std::string> fields;
  std::string_view body = request.body();
  while (!body.empty()) {
    const auto amp = body.find('&');
    const std::string_view pair = body.substr(0, amp);
    body = amp == std::string_view::npos ? std::string_view{} : body.substr(amp + 1);
    // Empty pairs, such as the one between the two '&' in "a=1&&b=2", are skipped. A pair without
    // '=' gets an empty value.
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    auto name = formDecode(pair.substr(0, equals));
    auto value = formDecode(equals == std::string_view::npos ? std::string_view{} : pair.substr(equals + 1));
    if (!name || !value) return std::nullopt;
    // A name given twice rejects the whole body rather than keeping one of its values.
    if (!fields.emplace(std::move(*name), std::move(*value)).second) return std::nullopt;
  }
  return fields;
}

std::optional<ForgetRequest> forgetRequest(const Request& request) {
  auto fields = formFields(request);
  if (!fields) return std::nullopt;
  // operator[] inserts an empty string for an absent field, and isToken rejects empty values, so a
  // missing field fails the check below.
  ForgetRequest forget{(*fields)["app"], (*fields)["device"]};
  if (!isToken(forget.app, kMaxApp) || !isToken(forget.device, kMaxDevice)) return std::nullopt;
  return forget;
}

std::optional<Review> reviewRequest(const Request& request) {
  auto fields = formFields(request);
  if (!fields) return std::nullopt;
  auto& f = *fields;
  Review review;
  review.app = f["app"];
  const std::string& rating = f["rating"];
  // The rating must be exactly one digit from 1 to 5, so "05" and "6" are both rejected.
  if (rating.size() != 1 || rating[0] < '1' || rating[0] > '5') return std::nullopt;
  review.rating = rating[0] - '0';
  review.comment = f["comment"];
  const std::string& publish = f["publish"];
  // An absent publish field reads as empty and means not published.
  if (publish != "true" && publish != "false" && !publish.empty()) return std::nullopt;
  // Only a good review is ever published, and a name only goes with a published one.
  review.publish = publish == "true" && review.rating >= 4;
  review.name = f["name"];
  review.email = f["email"];
  review.locale = f["locale"];
  review.platform = f["platform"];
  review.version = f["version"];
  review.deviceId = f["deviceId"];
  // The name is checked even when it will be dropped, so an invalid name rejects an unpublished
  // review too.
  if (!isToken(review.app, kMaxApp) || !isText(review.comment, kMaxReviewComment, true) ||
      !isText(review.name, kMaxReviewName) || !isEmail(review.email) || !isOptionalToken(review.locale, kMaxLocale) ||
      !isOptionalToken(review.platform, kMaxPlatform) || !isOptionalToken(review.version, kMaxVersion) ||
      !isToken(review.deviceId, kMaxDevice)) {
    return std::nullopt;
  }
  // With rating 3 and publish "true", publish is false, so the name given is discarded here.
  if (!review.publish) review.name.clear();
  return review;
}

std::optional<PresenceStart> presenceFields(std::string_view target) {
  // Unless consent is exactly "1", no other parameter is read.
  if (queryValue(target, "consent") != "1") return std::nullopt;
  PresenceStart start;
  start.app = queryValue(target, "app");
  start.device = queryValue(target, "device");
  start.name = queryValue(target, "name");
  start.platform = queryValue(target, "platform");
  const std::string account = queryValue(target, "account");
  const std::string email = queryValue(target, "email");
  if (!isToken(start.app, kMaxApp) || !isToken(start.device, kMaxDevice) || !isText(start.name, kMaxDeviceName) ||
      !isOptionalToken(start.platform, kMaxPlatform) || !isOptionalToken(account, kMaxAccount) || !isEmail(email)) {
    return std::nullopt;
  }
  // An empty account or email leaves start.account or start.email unassigned.
  if (!account.empty()) start.account = account;
  if (!email.empty()) start.email = email;
  return start;
}

}  // namespace talvino::server
