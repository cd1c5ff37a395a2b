#include "boot/resource_cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "engine/assets/packaged_file_request.h"
#include "engine/base/base64.h"
#include "engine/base/errors.h"
#include "engine/base/utf8.h"
#include "engine/resources/file_bytes.h"
#include "engine/resources/regular_file.h"

namespace orvane {
namespace {

constexpr size_t kBlockSize = 16;
// Counter blocks encrypted per block-cipher call: large enough for the cipher to pipeline, small enough to
// stay in the first-level cache beside the data.
constexpr size_t kBatchBlocks = 256;
constexpr int kDerivationRounds = 100;
// Bytes in memory are transformed and moved over their prefix this much at a time: small enough that each
// piece is still in the cache when it is moved.
constexpr size_t kPieceBytes = size_t{256} << 10;

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

[[noreturn]] void ThrowCryptoFailure(const char* what) {
    throw engine::InvalidOperationError(std::string("The block cipher failed: ") + what);
}

CipherContext MakeBlockCipher(const ResourceCipher::Key& key) {
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx) ThrowCryptoFailure("out of memory");
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1)
        ThrowCryptoFailure("initialisation");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    return ctx;
}

// Sets the counter blocks of keystream blocks first .. first + count - 1 to each block's number plus one, as
// a little-endian 64-bit integer. Their upper eight bytes are zero and stay so: the cipher writes elsewhere.
void StoreCounters(uint8_t* counters, uint64_t first, size_t count) {
    for (size_t b = 0; b < count; ++b) {
        uint64_t counter = first + b + 1;  // unsigned: wraps rather than overflows
        if constexpr (std::endian::native != std::endian::little) counter = __builtin_bswap64(counter);
        std::memcpy(counters + b * kBlockSize, &counter, sizeof counter);
    }
}

// The wider clone is picked by an ifunc resolver, which runs while the program is still being relocated:
// before ThreadSanitizer's runtime is up, so its instrumented resolver would crash the process.
#if defined(__x86_64__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void XorInto(uint8_t* __restrict data, const uint8_t* __restrict stream, size_t count) {
    for (size_t i = 0; i < count; ++i)
        data[i] ^= stream[i];
}

// The keystream of one key, XORed into bytes at any stream position; one block cipher for every call.
class Keystream {
  public:
    explicit Keystream(const ResourceCipher::Key& key) : ctx_(MakeBlockCipher(key)) {}

    // XORs data[0, count) with the stream from position streamPos on.
    void Xor(uint8_t* data, size_t count, uint64_t streamPos) {
        uint64_t block = streamPos / kBlockSize;
        size_t within = static_cast<size_t>(streamPos % kBlockSize);
        size_t i = 0;
        while (i < count) {
            size_t remaining = count - i;
            size_t blocks = std::min(kBatchBlocks, (within + remaining + kBlockSize - 1) / kBlockSize);
            StoreCounters(counters_, block, blocks);
            // The next batch's data is fetched from memory while the cipher and the XOR work on this one.
            size_t take = std::min(remaining, blocks * kBlockSize - within);
            size_t ahead = std::min(take, count - i - take);
            for (size_t line = 0; line < ahead; line += 64)
                __builtin_prefetch(data + i + take + line, 1);
            int produced = 0;
            if (EVP_EncryptUpdate(ctx_.get(), stream_, &produced, counters_,
                                  static_cast<int>(blocks * kBlockSize)) != 1)
                ThrowCryptoFailure("keystream");
            XorInto(data + i, stream_ + within, take);
            i += take;
            block += blocks;
            within = 0;
        }
    }

  private:
    CipherContext ctx_;
    alignas(64) uint8_t counters_[kBatchBlocks * kBlockSize] = {};
    alignas(64) uint8_t stream_[kBatchBlocks * kBlockSize];
};

// The stored prefix length of the path's name, checked against the protected bytes' size.
size_t CheckedPrefixLength(std::string_view path, size_t size) {
    const size_t prefix = ResourceCipher::StoredPrefixLength(path);
    if (size < prefix) {
        throw engine::FormatError("The protected file '" + std::string(path) +
                                  "' is shorter than its name prefix (" + std::to_string(size) + " of " +
                                  std::to_string(prefix) + " bytes).");
    }
    return prefix;
}

std::vector<uint8_t> FetchPackaged(const std::string& address,
                                   const ResourceCipher::RequestErrorHandler& onError) {
    engine::PackagedFileRequest request(address);
    request.Send();
    request.Wait();
    if (!request.error().empty()) {
        if (onError) onError(request.error(), address);
        throw engine::IOError("Could not read packaged file '" + address + "': " + request.error());
    }
    return request.TakeData();
}

}  // namespace

std::string ResourceCipher::ConfiguredKeyString() {
    const char* configured = std::getenv("ORVANE_SECURITY_KEY");
    return configured && *configured ? configured : kDefaultKeyString;
}

std::string ResourceCipher::FileName(std::string_view path) {
    size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string ResourceCipher::Salt(std::string_view fileName) {
    size_t dot = fileName.find_last_of('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(0, dot));
}

std::string ResourceCipher::NamePrefix(std::string_view fileName) {
    return engine::Base64Encode(engine::EncodeUtf16Le(fileName));
}

int32_t ResourceCipher::PrefixLength(std::string_view path) {
    return static_cast<int32_t>(NamePrefix(FileName(path)).size());
}

bool ResourceCipher::HasNamePrefix(std::string_view fileName) {
    size_t dot = fileName.find_last_of('.');
    return dot != std::string_view::npos && dot + 1 < fileName.size();
}

size_t ResourceCipher::StoredPrefixLength(std::string_view path) {
    return HasNamePrefix(FileName(path)) ? static_cast<size_t>(PrefixLength(path)) : 0;
}

void ResourceCipher::DecryptPayload(std::string_view keyString, std::string_view path,
                                    std::vector<uint8_t>& bytes) {
    const size_t prefix = CheckedPrefixLength(path, bytes.size());
    Keystream keystream(DeriveKey(keyString, Salt(FileName(path))));
    for (size_t at = prefix; at < bytes.size(); at += kPieceBytes) {
        const size_t count = std::min(kPieceBytes, bytes.size() - at);
        keystream.Xor(bytes.data() + at, count, at);
        if (prefix > 0) std::memmove(bytes.data() + at - prefix, bytes.data() + at, count);
    }
    bytes.resize(bytes.size() - prefix);
}

std::vector<uint8_t> ResourceCipher::LoadPayload(std::string_view keyString, const std::string& path,
                                                 Source source, const RequestErrorHandler& onRequestError) {
    std::error_code ec;
    if (source == Source::FileOrPackaged && !std::filesystem::is_regular_file(path, ec)) {
        std::vector<uint8_t> bytes = FetchPackaged(path, onRequestError);
        DecryptPayload(keyString, path, bytes);
        return bytes;
    }
    std::optional<engine::RegularFile> file = engine::RegularFile::Open(path);
    if (!file) throw engine::FileNotFoundError("Could not find file '" + path + "'.", "path");
    const size_t size = static_cast<size_t>(file->size());
    const size_t prefix = CheckedPrefixLength(path, size);
    Keystream keystream(DeriveKey(keyString, Salt(FileName(path))));
    std::string skipped(prefix, '\0');
    CheckedPrefixLength(path, file->Read(skipped.data(), prefix));  // in case the file shrank meanwhile
    std::vector<uint8_t> payload(size - prefix);
    payload.resize(file->Read(payload.data(), payload.size()));  // shorter only if the file shrank meanwhile
    keystream.Xor(payload.data(), payload.size(), prefix);
    return payload;
}
ResourceCipher::Key ResourceCipher::DeriveKey(std::string_view keyString, std::string_view salt) {
    std::string material;
    material.reserve(keyString.size() + salt.size());
    material.append(keyString).append(salt);

    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(material.data(), material.size(), digest, &length, EVP_sha1(), nullptr) != 1)
        ThrowCryptoFailure("key derivation");
    for (int round = 2; round <= kDerivationRounds; ++round) {
        if (EVP_Digest(digest, length, digest, &length, EVP_sha1(), nullptr) != 1)
            ThrowCryptoFailure("key derivation");
    }
    Key key;
    std::copy_n(digest, key.size(), key.begin());
    return key;
}

void ResourceCipher::Apply(const Key& key, std::span<uint8_t> buffer, size_t offset, size_t end,
                           uint64_t streamPos) {
    end = std::min(end, buffer.size());
    if (offset >= end) return;
    Keystream(key).Xor(buffer.data() + offset, end - offset, streamPos);
}
void ResourceCipher::PrefixFile(const std::string& path) {
    std::string name = FileName(path);
    if (!HasNamePrefix(name)) return;

    std::vector<uint8_t> content = engine::ReadFileBytes(path);
    std::string prefix = NamePrefix(name);
    content.insert(content.begin(), prefix.begin(), prefix.end());
    engine::WriteFileAtomically(path, content.data(), content.size());
}

void ResourceCipher::ApplyForPath(std::string_view keyString, std::string_view path,
                                  std::vector<uint8_t>& bytes) {
    Apply(DeriveKey(keyString, Salt(FileName(path))), bytes, 0, bytes.size(), 0);
}

std::vector<uint8_t> ResourceCipher::Transform(std::string_view keyString, const std::string& path,
                                               Source source, const RequestErrorHandler& onRequestError) {
    // The key is derived before the bytes are fetched, as every call always has.
    Key key = DeriveKey(keyString, Salt(FileName(path)));
    std::error_code ec;
    std::vector<uint8_t> bytes = (source == Source::File || std::filesystem::is_regular_file(path, ec))
                                     ? engine::ReadFileBytes(path)
                                     : FetchPackaged(path, onRequestError);
    Apply(key, bytes, 0, bytes.size(), 0);
    return bytes;
}

}  // namespace orvane
