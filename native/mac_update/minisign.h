#pragma once
// Minisign signatures, verified with libsodium. Only the pre-hashed algorithm is accepted: the
// file is hashed with BLAKE2b-512 and the Ed25519 signature covers that hash. The legacy
// algorithm, which signs the raw file, is refused, as is any signature whose global signature
// (over the signature and the trusted comment) does not verify.
//
// Failures are the sentences the learner sees when an update is refused.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/result.h"

namespace talvino::mac_update {

inline constexpr const char* kBadPublicKey = "Clé publique invalide";
inline constexpr const char* kUnreadableSignature = "Signature illisible";
inline constexpr const char* kRefusedSignature = "Signature de la mise à jour invalide : fichier refusé";

struct MinisignPublicKey {
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
    std::array<std::uint8_t, 2> algorithm{};  // "ED" pre-hashed, "Ed" legacy
    std::array<std::uint8_t, 8> keyId{};
    std::array<std::uint8_t, 64> signature{};
    std::string trustedComment;               // the text after "trusted comment: "
    std::array<std::uint8_t, 64> globalSignature{};
};

// Strict Base64 (standard alphabet, padding as written); nothing when the text is not Base64.
bool decodeBase64(std::string_view text, std::string& out);

// The text of a public-key file: an untrusted comment line, then the Base64 of 42 bytes
// ("Ed", the key identifier, the Ed25519 key). The error is a description.
Result<MinisignPublicKey> parsePublicKey(std::string_view text);

// The text of a signature file: untrusted comment, signature line, trusted comment, global
// signature. The error is a description.
Result<MinisignSignature> parseSignature(std::string_view text);

// The file's bytes against a parsed signature and key. The error is kRefusedSignature.
Result<Done> verify(const MinisignPublicKey& key, const MinisignSignature& signature, std::span<const std::uint8_t> file);

// The whole check an update goes through: the key as the Base64 of its file's text
// (kBadPublicKey when unusable), the signature as the Base64 of its file's text
// (kUnreadableSignature when unusable), then verify().
Result<Done> verifyUpdate(std::string_view publicKeyBase64, std::string_view signatureBase64,
                          std::span<const std::uint8_t> file);

}  // namespace talvino::mac_update
