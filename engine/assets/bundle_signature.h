#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Detached Ed25519 signatures of downloadable bundles: the signature covers the protected bytes exactly as
// downloaded and is kept beside the bundle as "<bundle>.sig" (64 raw bytes). Public keys travel as the Base64
// text of their 32 raw bytes; private keys are PKCS #8 PEM files that only the packaging side holds.
class BundleSignature {
  public:
    using PublicKey = std::array<uint8_t, 32>;
    using Signature = std::array<uint8_t, 64>;
    static constexpr const char* kSuffix = ".sig";

    struct KeyPair {
        std::string privateKeyPem;
        PublicKey publicKey;
    };

    static KeyPair GenerateKeyPair();
    // The public key of a private key; a malformed key raises engine::FormatError.
    static PublicKey PublicKeyOf(std::string_view privateKeyPem);
    static Signature Sign(std::span<const uint8_t> bytes, std::string_view privateKeyPem);
    static bool Verify(std::span<const uint8_t> bytes, std::span<const uint8_t> signature,
                       const PublicKey& key);

    // Base64 of the raw key, and back; text that is not Base64 of exactly 32 bytes raises
    // engine::FormatError.
    static std::string EncodePublicKey(const PublicKey& key);
    static PublicKey DecodePublicKey(std::string_view base64);

    // Checks "<bundlePath>.sig" against the bundle's bytes. False when the signature file is missing,
    // unreadable or not 64 bytes, or does not match.
    static bool VerifyFile(const std::string& bundlePath, std::span<const uint8_t> bytes,
                           const PublicKey& key);
};

}  // namespace engine
