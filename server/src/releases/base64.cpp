/*
 * Encodes bytes as padded standard Base64 through libsodium, whose length helper counts a
 * terminating NUL that is cut off before returning.
 */
#include "releases/base64.h"

#include <sodium.h>

namespace talvino::server {

std::string toBase64(std::string_view bytes) {
  constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
  // For 5 bytes this is 8 characters plus the NUL, 9 in all.
  std::string encoded(sodium_base64_encoded_len(bytes.size(), variant), '\0');
  sodium_bin2base64(encoded.data(), encoded.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size(), variant);
  encoded.resize(encoded.size() - 1);  // the terminating NUL
  return encoded;
}

}  // namespace talvino::server
