/*
 * Decodes UTF-8 strictly, one sequence at a time, and builds two operations on that decoder.
 * isValidUtf8 walks the string with decodeAt and stops at the first ill-formed sequence.
 * trimWhiteSpace walks it the same way, skipping white space at both ends, and keeps any byte it
 * cannot decode as content. Both advance by each sequence's decoded length.
 */
#include "speech/text.h"

#include <cstdint>
#include <optional>

namespace talvino::speech {

namespace {

// One decoded sequence: its code point and the number of bytes it used, from 1 to 4.
struct Decoded {
    char32_t codePoint;
    std::size_t length;
};

// The code point at `at`, or nothing for an ill-formed sequence (overlong forms, surrogates and
// values past U+10FFFF included).
std::optional<Decoded> decodeAt(std::string_view text, std::size_t at) {
    // Bytes are read as unsigned so that the masks and shifts below see 0x80 to 0xFF and not
    // negative values. Callers must pass at < text.size(), because the lead byte is read
    // unchecked.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return Decoded{lead, 1};
    std::size_t length;
    char32_t cp;
    char32_t minimum;
    // Lead byte patterns: 110xxxxx starts 2 bytes, 1110xxxx starts 3 and 11110xxx starts 4. A
    // stray continuation byte (10xxxxxx) or a lead of 0xF8 and above reaches the nullopt below.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is rejected before any of its missing bytes are
    // read.
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (byte(at + i) & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, which is under 0x80. ED A0 80
    // decodes to 0xD800 and is rejected as a surrogate.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return Decoded{cp, length};
}

bool isWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        auto decoded = decodeAt(text, at);
        if (!decoded) return false;
        at += decoded->length;
    }
    return true;
}

std::string trimWhiteSpace(std::string_view text) {
    std::size_t begin = text.size();
    std::size_t end = 0;
    for (std::size_t at = 0; at < text.size();) {
        auto decoded = decodeAt(text, at);
        // An undecodable byte advances by one and counts as content, so it is never trimmed.
        std::size_t length = decoded ? decoded->length : 1;
        if (!decoded || !isWhiteSpace(decoded->codePoint)) {
            // begin is fixed at the first content sequence, and end follows the last one. For "
            // hé " (é is two bytes, at 3 and 4), begin is 2 and end is 5, giving "hé".
            if (begin == text.size()) begin = at;
            end = at + length;
        }
        at += length;
    }
    // Empty or all-white text leaves begin at size() and end at 0.
    if (begin >= end) return {};
    return std::string(text.substr(begin, end - begin));
}

}  // namespace talvino::speech
