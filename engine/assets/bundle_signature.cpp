/*
 * Makes and checks Ed25519 signatures through OpenSSL, holding its objects in unique_ptrs so that
 * throws and early returns free them. Signing starts from PEM text, which ReadPrivateKey parses
 * for both Sign and PublicKeyOf, and failures there throw. Checking starts from a raw public key
 * and reports a failure as false; VerifyFile first reads the signature stored beside the bundle
 * and then calls Verify.
 */
#include "engine/assets/bundle_signature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/base64.h"
#include "engine/base/errors.h"
#include "engine/resources/file_bytes.h"

namespace engine {
namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using DigestPtr = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

// Checks the key type as well as the parse, so an RSA key in valid PEM gets the same FormatError
// as text that is no key.
KeyPtr ReadPrivateKey(std::string_view pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    KeyPtr key(bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    if (!key || EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_ED25519)
        throw FormatError("The signing key is not an Ed25519 private key in PEM form.");
    return key;
}

BundleSignature::PublicKey RawPublicKey(EVP_PKEY* key) {
    BundleSignature::PublicKey raw{};
    // Goes in as the buffer's capacity and comes back as the bytes written, which lets the test
    // below catch a key of another length.
    size_t length = raw.size();
    if (EVP_PKEY_get_raw_public_key(key, raw.data(), &length) != 1 || length != raw.size())
        throw FormatError("The signing key has no Ed25519 public key.");
    return raw;
}

}  // namespace

BundleSignature::KeyPair BundleSignature::GenerateKeyPair() {
    KeyPtr key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    if (!key) throw InvalidOperationError("Could not generate an Ed25519 key.");
    BioPtr bio(BIO_new(BIO_s_mem()));
    // With no cipher given the PEM text is unencrypted, so ReadPrivateKey needs no passphrase for
    // it.
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw InvalidOperationError("Could not write the Ed25519 key.");
    char* data = nullptr;
    // The data pointer refers to memory the BIO owns, so the string must be copied out before bio
    // is destroyed.
    long size = BIO_get_mem_data(bio.get(), &data);
    return {std::string(data, static_cast<size_t>(size)), RawPublicKey(key.get())};
}

BundleSignature::PublicKey BundleSignature::PublicKeyOf(std::string_view privateKeyPem) {
    // The temporary KeyPtr lives until the end of the full expression, so the raw pointer stays
    // valid while the key bytes are copied.
    return RawPublicKey(ReadPrivateKey(privateKeyPem).get());
}

BundleSignature::Signature BundleSignature::Sign(std::span<const uint8_t> bytes,
                                                 std::string_view privateKeyPem) {
    KeyPtr key = ReadPrivateKey(privateKeyPem);
    DigestPtr ctx(EVP_MD_CTX_new());
    Signature signature{};
    size_t length = signature.size();
    // Ed25519 does its own hashing, so no digest is named and the whole message goes in with a
    // single call.
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(ctx.get(), signature.data(), &length, bytes.data(), bytes.size()) != 1 ||
        length != signature.size())
        throw InvalidOperationError("Could not sign the bundle.");
    return signature;
}

bool BundleSignature::Verify(std::span<const uint8_t> bytes, std::span<const uint8_t> signature,
                             const PublicKey& key) {
    if (signature.size() != std::tuple_size_v<Signature>) return false;
    KeyPtr publicKey(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key.data(), key.size()));
    DigestPtr ctx(EVP_MD_CTX_new());
    if (!publicKey || !ctx ||
        EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, publicKey.get()) != 1)
        return false;
    // OpenSSL returns 0 for a mismatch and may return a negative value for other errors; comparing
    // with 1 turns both into false.
    return EVP_DigestVerify(ctx.get(), signature.data(), signature.size(), bytes.data(), bytes.size()) == 1;
}

std::string BundleSignature::EncodePublicKey(const PublicKey& key) {
    return Base64Encode(key);
}

BundleSignature::PublicKey BundleSignature::DecodePublicKey(std::string_view base64) {
    // Stays empty when decoding throws, so invalid text fails the same size check as valid Base64
    // of, say, 31 bytes.
    std::vector<uint8_t> decoded;
    try {
        decoded = Base64Decode(base64);
    } catch (const Error&) {
    }
    PublicKey key{};
    if (decoded.size() != key.size())
        throw FormatError("The update key is not the Base64 text of a 32-byte Ed25519 public key.",
                          "updateKey");
    std::copy(decoded.begin(), decoded.end(), key.begin());
    return key;
}

bool BundleSignature::VerifyFile(const std::string& bundlePath, std::span<const uint8_t> bytes,
                                 const PublicKey& key) {
    try {
        std::vector<uint8_t> signature = ReadFileBytes(bundlePath + kSuffix);
        return Verify(bytes, signature, key);
    } catch (const Error&) {
        // A signature that cannot be read counts as one that does not match, and the caller cannot
        // tell the two apart.
        return false;
    }
}

}  // namespace engine
